#pragma once

#include <QObject>
#include <QString>

// A feature's list controller, as a feature folder would hold it: it knows nothing of the
// container or of QML. The other test feature has a list_controller.h too. Default-
// constructible on purpose: QML must still get the container's from the wrapper.
class AlphaListController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    explicit AlphaListController(QString title = {}) : m_title(std::move(title)) { }
    QString title() const { return m_title; }

private:
    QString m_title;
};
