// The printing services: the A4 page through the platform's print dialog with its real
// outcome, and the print after a sale on the receipt printer of the settings.

#include "core/theme/font_loader.h"
#include "fake_print_dialog.h"
#include "features/receipts/printing/desktop_print_dialog.h"
#include "features/receipts/printing/print_service.h"
#include "features/receipts/printing/receipt_page.h"
#include "features/receipts/providers/print_dialog_controller.h"
#include "features/receipts/receipts_module.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "receipt_fixtures.h"
#include "support/bare_database.h"
#include "support/fake_network_printer.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace receiptfixtures;

namespace {

ReceiptData aReceipt()
{
    return receiptOf(teaAndCoffee(QStringLiteral("cash"), 50, QStringLiteral("Cash Customer")));
}

QPrintDialog *shownPrintDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QPrintDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class TestPrintServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The print after a sale goes to the receipt printer of the settings, never to the A4
    // dialog, and reports what really happened.
    void theSalePrintGoesToTheReceiptPrinter_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("behaviour");
        QTest::newRow("no printer chosen") << false << int(FakeNetworkPrinter::Behaviour::Prints);
        QTest::newRow("printed") << true << int(FakeNetworkPrinter::Behaviour::Prints);
        QTest::newRow("out of paper") << true << int(FakeNetworkPrinter::Behaviour::OutOfPaper);
    }
    void theSalePrintGoesToTheReceiptPrinter()
    {
        QFETCH(bool, chosen);
        QFETCH(int, behaviour);
        TestScope test;
        auto owned = std::make_unique<FakePrintDialog>();
        FakePrintDialog &dialog = *owned;
        ReceiptsModule &receipts = test.scope().module<ReceiptsModule>();
        receipts.setPrintDialog(std::move(owned));
        FakeNetworkPrinter printer{FakeNetworkPrinter::Behaviour(behaviour)};
        if (chosen) {
            SettingsModule &settings = test.scope().module<SettingsModule>();
            settings.printerType().setType(PrinterType::Network);
            settings.printerSettings().setHost(QStringLiteral("127.0.0.1"));
            QCOMPARE(settings.printerSettings().setPort(QString::number(printer.port())), QString());
        }

        const auto printed = runTask(receipts.printAfterSale(aReceipt()));
        QVERIFY(dialog.jobs.isEmpty());
        if (!chosen) {
            QVERIFY(printed.errorAs<PrinterNotConnectedError>());
            QCOMPARE(QString::fromUtf8(printed.errorAs<PrinterNotConnectedError>()->what()),
                     QStringLiteral("Not connected to a printer"));
            return;
        }
        if (FakeNetworkPrinter::Behaviour(behaviour) == FakeNetworkPrinter::Behaviour::OutOfPaper) {
            QVERIFY(printed.errorAs<PaperOutError>());
            QVERIFY(printer.pages.isEmpty());
            return;
        }
        QVERIFY(printed.succeeded());
        QCOMPARE(*printed.value, PrintOutcome::Printed);
        QCOMPARE(printer.pages.size(), 1);
        QCOMPARE(printer.pages.first().width(), 384);
    }

    // The print dialog's state built with its print service and language alone: an A4 print
    // that printed says so and keeps the dialog held; a cancelled one leaves it as it was; a
    // failure is told in the screen's language and the dialog can print again.
    void theDialogAlone_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("error");
        QTest::newRow("printed") << int(FakePrintDialog::Answer::Print) << true << QString();
        QTest::newRow("cancelled") << int(FakePrintDialog::Answer::Cancel) << false << QString();
        QTest::newRow("failed") << int(FakePrintDialog::Answer::Fail) << false
                                << QStringLiteral("تعذر على الطابعة استلام الإيصال");
    }
    void theDialogAlone()
    {
        QFETCH(int, answer);
        QFETCH(bool, printed);
        QFETCH(QString, error);
        BareLanguage arabic(QStringLiteral("ar"));
        FakePrintDialog dialog;
        dialog.answer = FakePrintDialog::Answer(answer);
        PrintService service(dialog, ThermalPrinterService(nullptr, nullptr));
        PrintDialogController controller(service, arabic.locale, aReceipt());
        QSignalSpy done(&controller, &PrintDialogController::printed);
        waitForTask(controller.printA4Task());
        QCOMPARE(dialog.jobs.size(), 1);
        QCOMPARE(done.size(), printed ? 1 : 0);
        QCOMPARE(controller.a4Printing(), printed);
        // The failure's own words in the screen's language, after the dialog's lead.
        QCOMPARE(controller.errorText().isEmpty(), error.isEmpty());
        QVERIFY(controller.errorText().endsWith(error));
    }

    // The desktop's own dialog: closed without printing is not printed; printed to a PDF
    // file, the file holds the page; a file that cannot be written is a failure.
    void theDesktopDialogReportsWhatTheUserDid_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("cancelled") << QStringLiteral("cancel");
        QTest::newRow("printed to a file") << QStringLiteral("file");
        QTest::newRow("unwritable file") << QStringLiteral("unwritable");
    }
    void theDesktopDialogReportsWhatTheUserDid()
    {
        QFETCH(QString, choice);
        QTemporaryDir dir;
        const QString file = choice == QLatin1String("unwritable") ? dir.filePath(QStringLiteral("none/receipt.pdf"))
                                                                   : dir.filePath(QStringLiteral("receipt.pdf"));
        DesktopPrintDialog desktop;
        A4PrinterService a4(desktop);
        std::optional<TaskOutcome<PrintOutcome>> outcome;
        [](A4PrinterService &service, std::optional<TaskOutcome<PrintOutcome>> &result) -> QCoro::Task<> {
            result = co_await detail::captureOutcome(service.printReceipt(aReceipt()));
        }(a4, outcome);

        QTRY_VERIFY(shownPrintDialog());
        QPrintDialog *dialog = shownPrintDialog();
        QCOMPARE(dialog->printer()->docName(), QStringLiteral("Receipt-AB12CD34"));
        QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        QVERIFY(!outcome);
        if (choice == QLatin1String("cancel")) {
            dialog->reject();
        } else {
            dialog->printer()->setOutputFileName(file);
            dialog->done(QDialog::Accepted);
        }
        QTRY_VERIFY(outcome);
        if (choice == QLatin1String("unwritable")) {
            QVERIFY(outcome->errorAs<PrintFailedError>());
            return;
        }
        QVERIFY(outcome->succeeded());
        QCOMPARE(*outcome->value, choice == QLatin1String("file") ? PrintOutcome::Printed : PrintOutcome::Cancelled);
        QFile printed(file);
        QCOMPARE(printed.exists(), choice == QLatin1String("file"));
        if (printed.open(QIODevice::ReadOnly))
            QVERIFY(printed.readAll().startsWith("%PDF-"));
    }
};

LEDROVA_TEST_MAIN(TestPrintServices)
#include "tst_print_services.moc"
