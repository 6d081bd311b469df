<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AccountDeleteAction</name>
    <message>
        <source>Cannot delete a system account.</source>
        <translation>لا يمكن حذف حساب نظام.</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>dialog title</comment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this account?</source>
        <translation>هل أنت متأكد من حذف هذا الحساب؟</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>account deleted</comment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Cannot delete an account that has sub-accounts. Please delete the sub-accounts first.</source>
        <translation>لا يمكن حذف حساب يحتوي على حسابات فرعية. يرجى حذف الحسابات الفرعية أولاً.</translation>
    </message>
</context>
<context>
    <name>AccountDetailScreen</name>
    <message>
        <source>Account Detail</source>
        <translation>تفاصيل الحساب</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>No accounts found</source>
        <translation>لا توجد حسابات</translation>
    </message>
    <message>
        <source>Account Balance</source>
        <translation>رصيد الحساب</translation>
    </message>
    <message>
        <source>Current Balance</source>
        <translation>الرصيد الحالي</translation>
    </message>
    <message>
        <source>Opening Balance</source>
        <translation>الرصيد الافتتاحي</translation>
    </message>
    <message>
        <source>Parent Account</source>
        <translation>حساب رئيسي</translation>
    </message>
    <message>
        <source>Leaf Account</source>
        <translation>حساب فرعي</translation>
    </message>
    <message>
        <source>System Account</source>
        <translation>حساب نظام</translation>
    </message>
    <message>
        <source>Default For</source>
        <translation>الغرض الافتراضي</translation>
    </message>
    <message>
        <source>View Transactions</source>
        <translation>عرض الحركات</translation>
    </message>
</context>
<context>
    <name>AccountFormController</name>
    <message>
        <source>Account type is required</source>
        <translation>نوع الحساب مطلوب</translation>
    </message>
    <message>
        <source>None</source>
        <comment>no account role</comment>
        <translation>بدون</translation>
    </message>
    <message>
        <source>Account code is required</source>
        <translation>رمز الحساب مطلوب</translation>
    </message>
    <message>
        <source>Account name is required</source>
        <translation>اسم الحساب مطلوب</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No accounts found</source>
        <translation>لا توجد حسابات</translation>
    </message>
    <message>
        <source>None (Root Account)</source>
        <translation>بدون (حساب جذري)</translation>
    </message>
    <message>
        <source>An account with this code already exists</source>
        <translation>يوجد حساب بنفس الرمز</translation>
    </message>
</context>
<context>
    <name>AccountListScreen</name>
    <message>
        <source>Chart of Accounts</source>
        <translation>شجرة الحسابات</translation>
    </message>
    <message>
        <source>All</source>
        <comment>account type chip</comment>
        <translation>الكل</translation>
    </message>
    <message>
        <source>No accounts found</source>
        <translation>لا توجد حسابات</translation>
    </message>
    <message>
        <source>Add Account</source>
        <translation>إضافة حساب</translation>
    </message>
</context>
<context>
    <name>AccountSearchField</name>
    <message>
        <source>Select Account</source>
        <translation>اختر حساب</translation>
    </message>
</context>
<context>
    <name>AccountSearchSheet</name>
    <message>
        <source>Select Account</source>
        <translation>اختر حساب</translation>
    </message>
    <message>
        <source>Search accounts...</source>
        <translation>بحث في الحسابات...</translation>
    </message>
    <message>
        <source>Only leaf accounts can receive transactions</source>
        <translation>فقط الحسابات الفرعية يمكنها استقبال القيود</translation>
    </message>
    <message>
        <source>No accounts found</source>
        <translation>لا توجد حسابات</translation>
    </message>
</context>
<context>
    <name>AccountStatementScreen</name>
    <message>
        <source>Statement</source>
        <translation>كشف حساب</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>نطاق التاريخ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>No transactions found</source>
        <translation>لا توجد حركات</translation>
    </message>
    <message>
        <source>Opening Balance</source>
        <translation>الرصيد الافتتاحي</translation>
    </message>
    <message>
        <source>Closing Balance</source>
        <translation>الرصيد الختامي</translation>
    </message>
    <message>
        <source>Total Debit</source>
        <translation>إجمالي المدين</translation>
    </message>
    <message>
        <source>Total Credit</source>
        <translation>إجمالي الدائن</translation>
    </message>
</context>
<context>
    <name>AccountTreeTile</name>
    <message>
        <source>Parent Account</source>
        <translation>حساب رئيسي</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>AddEditAccountScreen</name>
    <message>
        <source>Account created successfully</source>
        <translation>تم إنشاء الحساب بنجاح</translation>
    </message>
    <message>
        <source>Account updated successfully</source>
        <translation>تم تحديث الحساب بنجاح</translation>
    </message>
    <message>
        <source>Add Account</source>
        <translation>إضافة حساب</translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>تعديل حساب</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>System accounts cannot be edited.</source>
        <translation>لا يمكن تعديل حسابات النظام.</translation>
    </message>
    <message>
        <source>Account Code</source>
        <translation>رمز الحساب</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>اسم الحساب</translation>
    </message>
    <message>
        <source>Account Name (Arabic)</source>
        <translation>اسم الحساب (عربي)</translation>
    </message>
    <message>
        <source>Account Type</source>
        <translation>نوع الحساب</translation>
    </message>
    <message>
        <source>Account Nature</source>
        <translation>طبيعة الحساب</translation>
    </message>
    <message>
        <source>Parent Account</source>
        <translation>حساب رئيسي</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>جاري التحميل...</translation>
    </message>
    <message>
        <source>Parent Account (can have children)</source>
        <translation>حساب رئيسي (يمكن أن يحتوي على فرعيات)</translation>
    </message>
    <message>
        <source>Parent accounts can have children but cannot receive direct transactions.</source>
        <translation>الحسابات الرئيسية يمكن أن تحتوي على فرعيات لكن لا تستقبل قيوداً مباشرة.</translation>
    </message>
    <message>
        <source>Default For</source>
        <translation>الغرض الافتراضي</translation>
    </message>
    <message>
        <source>Opening Balance</source>
        <translation>الرصيد الافتتاحي</translation>
    </message>
</context>
<context>
    <name>AddEditCategoryScreen</name>
    <message>
        <source>Root Category (None)</source>
        <translation>تصنيف رئيسي (بدون)</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>إضافة تصنيف</translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation>تعديل تصنيف</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Category Name</source>
        <translation>اسم التصنيف</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>Parent Category</source>
        <translation>التصنيف الأب</translation>
    </message>
    <message>
        <source>Sort Order</source>
        <translation>ترتيب العرض</translation>
    </message>
</context>
<context>
    <name>AddEditContactScreen</name>
    <message>
        <source>Contact saved successfully</source>
        <translation>تم حفظ جهة الاتصال بنجاح</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>إضافة جهة اتصال</translation>
    </message>
    <message>
        <source>Edit Contact</source>
        <translation>تعديل جهة اتصال</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Contact Name</source>
        <translation>اسم جهة الاتصال</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Tax Number</source>
        <translation>الرقم الضريبي</translation>
    </message>
    <message>
        <source>Contact Type</source>
        <translation>نوع جهة الاتصال</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>عميل</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Employee</source>
        <translation>موظف</translation>
    </message>
    <message>
        <source>Opening Balance</source>
        <translation>الرصيد الافتتاحي</translation>
    </message>
</context>
<context>
    <name>AddEditProductScreen</name>
    <message>
        <source>Product saved successfully</source>
        <translation>تم حفظ المنتج بنجاح</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Add Product</source>
        <translation>إضافة منتج</translation>
    </message>
    <message>
        <source>Edit Product</source>
        <translation>تعديل منتج</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Product Image</source>
        <translation>صورة المنتج</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Product Name (Arabic)</source>
        <translation>اسم المنتج (عربي)</translation>
    </message>
    <message>
        <source>Product Code / Barcode</source>
        <translation>كود المنتج / الباركود</translation>
    </message>
    <message>
        <source>Selling Price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Stock Quantity</source>
        <translation>الكمية في المخزون</translation>
    </message>
    <message>
        <source>Tax Rate (%)</source>
        <translation>نسبة الضريبة (%)</translation>
    </message>
    <message>
        <source>Low Stock Alert Qty</source>
        <translation>حد التنبيه للمخزون المنخفض</translation>
    </message>
    <message>
        <source>0 = use system default</source>
        <translation>0 = استخدم الإعداد الافتراضي</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>تاريخ الانتهاء</translation>
    </message>
    <message>
        <source>No Expiry</source>
        <translation>بدون تاريخ انتهاء</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Alert Days</source>
        <translation>أيام التنبيه</translation>
    </message>
    <message>
        <source>Multi-Unit</source>
        <translation>الوحدات الإضافية</translation>
    </message>
    <message>
        <source>Allow selling in alternative units</source>
        <translation>السماح بالبيع بوحدات بديلة</translation>
    </message>
    <message>
        <source>Discount Amount</source>
        <translation>مبلغ الخصم</translation>
    </message>
    <message>
        <source>Discount Type</source>
        <translation>نوع الخصم</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>التصنيف</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>العلامة التجارية</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
</context>
<context>
    <name>AddEditServiceItemScreen</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Service item saved</source>
        <translation>تم حفظ الخدمة</translation>
    </message>
    <message>
        <source>Service item deleted</source>
        <translation>تم حذف الخدمة</translation>
    </message>
    <message>
        <source>Edit Service Item</source>
        <translation>تعديل الخدمة</translation>
    </message>
    <message>
        <source>Add Service Item</source>
        <translation>إضافة خدمة</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Service Name</source>
        <translation>اسم الخدمة</translation>
    </message>
    <message>
        <source>Service Code</source>
        <translation>رمز الخدمة</translation>
    </message>
    <message>
        <source>Selling Price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضرائب</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>AgingReportScreen</name>
    <message>
        <source>Aging Report</source>
        <translation>تقرير أعمار الديون</translation>
    </message>
    <message>
        <source>Refresh Data</source>
        <translation>تحديث البيانات</translation>
    </message>
    <message>
        <source>Receivables</source>
        <translation>ذمم العملاء</translation>
    </message>
    <message>
        <source>Payables</source>
        <translation>ذمم الموردين</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Total Outstanding</source>
        <translation>إجمالي المستحقات</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>العملاء</translation>
    </message>
    <message>
        <source>Suppliers</source>
        <translation>الموردون</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>جاري</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
</context>
<context>
    <name>AppLocalizations</name>
    <message>
        <source>Accounting Entry Preview</source>
        <comment>accountingEntryPreview</comment>
        <translation>معاينة القيد المحاسبي</translation>
    </message>
    <message>
        <source>Account Name</source>
        <comment>accountName</comment>
        <translation>اسم الحساب</translation>
    </message>
    <message>
        <source>Accounts Payable</source>
        <comment>accountsPayable</comment>
        <translation>ذمم الموردين</translation>
    </message>
    <message>
        <source>Approved</source>
        <comment>approved</comment>
        <translation>معتمد</translation>
    </message>
    <message>
        <source>Approve Immediately</source>
        <comment>approveImmediately</comment>
        <translation>اعتماد فوري</translation>
    </message>
    <message>
        <source>Approve and update account balances now</source>
        <comment>approveImmediatelyDesc</comment>
        <translation>اعتماد القيد وتحديث أرصدة الحسابات الآن</translation>
    </message>
    <message>
        <source>Balanced</source>
        <comment>balanced</comment>
        <translation>متوازن</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>cancel</comment>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <comment>cancelled</comment>
        <translation>ملغي</translation>
    </message>
    <message>
        <source>Category</source>
        <comment>category</comment>
        <translation>التصنيف</translation>
    </message>
    <message>
        <source>Completed</source>
        <comment>completed</comment>
        <translation>مكتمل</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <comment>confirmed</comment>
        <translation>مؤكد</translation>
    </message>
    <message>
        <source>Contra</source>
        <comment>contraVoucher</comment>
        <translation>قيد عكسي</translation>
    </message>
    <message>
        <source>By Category</source>
        <comment>countByCategory</comment>
        <translation>حسب التصنيف</translation>
    </message>
    <message>
        <source>By Product</source>
        <comment>countByProduct</comment>
        <translation>حسب المنتج</translation>
    </message>
    <message>
        <source>Create Invoice</source>
        <comment>createInvoice</comment>
        <translation>إنشاء فاتورة</translation>
    </message>
    <message>
        <source>Credit</source>
        <comment>credit</comment>
        <translation>دائن</translation>
    </message>
    <message>
        <source>Debit</source>
        <comment>debit</comment>
        <translation>مدين</translation>
    </message>
    <message>
        <source>Delivered</source>
        <comment>delivered</comment>
        <translation>تم التسليم</translation>
    </message>
    <message>
        <source>Description</source>
        <comment>description</comment>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Difference</source>
        <comment>difference</comment>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Draft</source>
        <comment>draft</comment>
        <translation>مسودة</translation>
    </message>
    <message>
        <source>Edit Cart Item</source>
        <comment>editCartItem</comment>
        <translation>تعديل عنصر السلة</translation>
    </message>
    <message>
        <source>Full Count</source>
        <comment>fullInventoryCount</comment>
        <translation>جرد كامل</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <comment>grandTotal</comment>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>In Progress</source>
        <comment>inProgress</comment>
        <translation>قيد التنفيذ</translation>
    </message>
    <message>
        <source>Inventory</source>
        <comment>inventory</comment>
        <translation>المخزون</translation>
    </message>
    <message>
        <source>Journal Entry</source>
        <comment>journalEntry</comment>
        <translation>قيد يومية</translation>
    </message>
    <message>
        <source>Journal</source>
        <comment>journalVoucher</comment>
        <translation>قيد يومية</translation>
    </message>
    <message>
        <source>Loading...</source>
        <comment>loading</comment>
        <translation>جاري التحميل...</translation>
    </message>
    <message>
        <source>Narration</source>
        <comment>narration</comment>
        <translation>البيان</translation>
    </message>
    <message>
        <source>New Voucher</source>
        <comment>newVoucher</comment>
        <translation>قيد جديد</translation>
    </message>
    <message>
        <source>Date</source>
        <comment>orderDate</comment>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Items</source>
        <comment>orderItems</comment>
        <translation>عناصر الطلب</translation>
    </message>
    <message>
        <source>Outstanding Balance</source>
        <comment>outstandingBalance</comment>
        <translation>الرصيد المستحق</translation>
    </message>
    <message>
        <source>Owes</source>
        <comment>owes</comment>
        <translation>مستحق</translation>
    </message>
    <message>
        <source>Paid</source>
        <comment>paid</comment>
        <translation>مدفوع</translation>
    </message>
    <message>
        <source>Paid Amount</source>
        <comment>paidAmount</comment>
        <translation>المبلغ المدفوع</translation>
    </message>
    <message>
        <source>Enter the amount paid upfront. Leave 0 to pay later.</source>
        <comment>paidAmountHint</comment>
        <translation>أدخل المبلغ المدفوع مقدماً. اترك 0 للدفع لاحقاً.</translation>
    </message>
    <message>
        <source>Payment</source>
        <comment>payment</comment>
        <translation>الدفع</translation>
    </message>
    <message>
        <source>Payment</source>
        <comment>paymentVoucher</comment>
        <translation>سند صرف</translation>
    </message>
    <message>
        <source>Pending</source>
        <comment>pending</comment>
        <translation>قيد الانتظار</translation>
    </message>
    <message>
        <source>PO Number</source>
        <comment>poNumber</comment>
        <translation>رقم أمر الشراء</translation>
    </message>
    <message>
        <source>Price</source>
        <comment>price</comment>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Quantity will be auto-calculated from total price.</source>
        <comment>priceFirstNote</comment>
        <translation>سيتم حساب الكمية تلقائياً من السعر الإجمالي.</translation>
    </message>
    <message>
        <source>Processing</source>
        <comment>processing</comment>
        <translation>قيد المعالجة</translation>
    </message>
    <message>
        <source>Product Name</source>
        <comment>productName</comment>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>Purchase Invoice</source>
        <comment>purchaseInvoice</comment>
        <translation>فاتورة مشتريات</translation>
    </message>
    <message>
        <source>Convert an approved PO into stock and accounting entries</source>
        <comment>purchaseInvoiceDesc</comment>
        <translation>تحويل أمر شراء معتمد إلى مخزون وقيود محاسبية</translation>
    </message>
    <message>
        <source>Purchase Order Details</source>
        <comment>purchaseOrderDetails</comment>
        <translation>تفاصيل أمر الشراء</translation>
    </message>
    <message>
        <source>Quantity</source>
        <comment>quantity</comment>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Total = Unit Price × Quantity.</source>
        <comment>quantityFirstNote</comment>
        <translation>الإجمالي = سعر الوحدة × الكمية.</translation>
    </message>
    <message>
        <source>Quick Payment</source>
        <comment>quickPayment</comment>
        <translation>سند صرف سريع</translation>
    </message>
    <message>
        <source>Record outgoing cash or bank payment</source>
        <comment>quickPaymentDesc</comment>
        <translation>تسجيل دفعة نقدية أو بنكية صادرة</translation>
    </message>
    <message>
        <source>Quick Receipt</source>
        <comment>quickReceipt</comment>
        <translation>سند قبض سريع</translation>
    </message>
    <message>
        <source>Record incoming cash or bank payment</source>
        <comment>quickReceiptDesc</comment>
        <translation>تسجيل دفعة نقدية أو بنكية واردة</translation>
    </message>
    <message>
        <source>Receipt</source>
        <comment>receiptVoucher</comment>
        <translation>سند قبض</translation>
    </message>
    <message>
        <source>Refund</source>
        <comment>refund</comment>
        <translation>استرجاع</translation>
    </message>
    <message>
        <source>Reversed</source>
        <comment>reversed</comment>
        <translation>معكوس</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>save</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Select Customer</source>
        <comment>selectCustomer</comment>
        <translation>اختر عميل</translation>
    </message>
    <message>
        <source>Select Supplier</source>
        <comment>selectSupplier</comment>
        <translation>اختر مورد</translation>
    </message>
    <message>
        <source>Settled</source>
        <comment>settled</comment>
        <translation>مسدد</translation>
    </message>
    <message>
        <source>Supplier</source>
        <comment>supplier</comment>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Supplier Payment</source>
        <comment>supplierPayment</comment>
        <translation>دفعة مورد</translation>
    </message>
    <message>
        <source>Record payment to a supplier to reduce outstanding balance</source>
        <comment>supplierPaymentDesc</comment>
        <translation>تسجيل دفعة لمورد لتخفيض الرصيد المستحق</translation>
    </message>
    <message>
        <source>suppliers with dues</source>
        <comment>suppliersWithDues</comment>
        <translation>موردون بمستحقات</translation>
    </message>
    <message>
        <source>System Qty</source>
        <comment>systemQty</comment>
        <translation>الكمية بالنظام</translation>
    </message>
    <message>
        <source>Total</source>
        <comment>total</comment>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Total Credit</source>
        <comment>totalCredit</comment>
        <translation>إجمالي الدائن</translation>
    </message>
    <message>
        <source>Total Debit</source>
        <comment>totalDebit</comment>
        <translation>إجمالي المدين</translation>
    </message>
    <message>
        <source>Total Line Price</source>
        <comment>totalLinePrice</comment>
        <translation>السعر الإجمالي للبند</translation>
    </message>
    <message>
        <source>Total Outstanding</source>
        <comment>totalOutstanding</comment>
        <translation>إجمالي المستحقات</translation>
    </message>
    <message>
        <source>Unit Price</source>
        <comment>unitPriceLabel</comment>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>VAT Input</source>
        <comment>vatInput</comment>
        <translation>ضريبة المدخلات</translation>
    </message>
    <message>
        <source>Voucher Date</source>
        <comment>voucherDate</comment>
        <translation>تاريخ القيد</translation>
    </message>
    <message>
        <source>Voucher Items</source>
        <comment>voucherItems</comment>
        <translation>بنود القيد</translation>
    </message>
    <message>
        <source>1 item</source>
        <comment>items(1)</comment>
        <translation>منتج واحد</translation>
    </message>
    <message>
        <source>%1 items</source>
        <comment>items(count)</comment>
        <translation>%1 منتجات</translation>
    </message>
</context>
<context>
    <name>AssetCard</name>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>مستبعد</translation>
    </message>
    <message>
        <source>Fully Depreciated</source>
        <translation>مستهلك بالكامل</translation>
    </message>
    <message>
        <source>Depreciation</source>
        <translation>الإهلاك</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Book Value</source>
        <translation>القيمة الدفترية</translation>
    </message>
    <message>
        <source>Acc. Depr.</source>
        <translation>الإهلاك المتراكم</translation>
    </message>
</context>
<context>
    <name>AssetDetailSheet</name>
    <message>
        <source> years</source>
        <translation> سنوات</translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation>تاريخ الشراء</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Book Value</source>
        <translation>القيمة الدفترية</translation>
    </message>
    <message>
        <source>Accumulated Depreciation</source>
        <translation>الإهلاك المتراكم</translation>
    </message>
    <message>
        <source>Salvage Value</source>
        <translation>قيمة الخردة</translation>
    </message>
    <message>
        <source>Depreciation Method</source>
        <translation>طريقة الإهلاك</translation>
    </message>
    <message>
        <source>Declining Balance</source>
        <translation>القسط المتناقص</translation>
    </message>
    <message>
        <source>Straight Line</source>
        <translation>القسط الثابت</translation>
    </message>
    <message>
        <source>Depreciation Rate</source>
        <translation>معدل الإهلاك</translation>
    </message>
    <message>
        <source>Useful Life</source>
        <translation>العمر الإنتاجي</translation>
    </message>
    <message>
        <source>Remaining Life</source>
        <translation>العمر المتبقي</translation>
    </message>
    <message>
        <source>Annual Depreciation</source>
        <translation>الإهلاك السنوي</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Dispose</source>
        <translation>استبعاد</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>AssetFormSheet</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>قيمة غير صالحة</translation>
    </message>
    <message>
        <source>Salvage value cannot be more than the purchase price</source>
        <translation>لا يمكن أن تزيد قيمة الخردة عن سعر الشراء</translation>
    </message>
    <message>
        <source>Add New Asset</source>
        <translation>إضافة أصل جديد</translation>
    </message>
    <message>
        <source>Edit Asset</source>
        <translation>تعديل أصل</translation>
    </message>
    <message>
        <source>Asset Name</source>
        <translation>اسم الأصل</translation>
    </message>
    <message>
        <source>Asset Name (Arabic)</source>
        <translation>اسم الأصل (عربي)</translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation>تاريخ الشراء</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Depreciation Method</source>
        <translation>طريقة الإهلاك</translation>
    </message>
    <message>
        <source>Straight Line</source>
        <translation>القسط الثابت</translation>
    </message>
    <message>
        <source>Declining Balance</source>
        <translation>القسط المتناقص</translation>
    </message>
    <message>
        <source>Useful Life (years)</source>
        <translation>العمر الإنتاجي (سنوات)</translation>
    </message>
    <message>
        <source>Salvage Value</source>
        <translation>قيمة الخردة</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>الموقع</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>AttendanceDateSelector</name>
    <message>
        <source>Previous month</source>
        <translation>الشهر السابق</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>اليوم السابق</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>الشهر التالي</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>اليوم التالي</translation>
    </message>
</context>
<context>
    <name>AttendanceScreen</name>
    <message>
        <source>Attendance</source>
        <translation>الحضور</translation>
    </message>
    <message>
        <source>Daily View</source>
        <translation>عرض يومي</translation>
    </message>
    <message>
        <source>Monthly Summary</source>
        <translation>ملخص شهري</translation>
    </message>
    <message>
        <source>No employees found</source>
        <translation>لا يوجد موظفون</translation>
    </message>
</context>
<context>
    <name>AttendanceStatuses</name>
    <message>
        <source>Present</source>
        <comment>attendance</comment>
        <translation>حاضر</translation>
    </message>
    <message>
        <source>Absent</source>
        <comment>attendance</comment>
        <translation>غائب</translation>
    </message>
    <message>
        <source>Late</source>
        <comment>attendance</comment>
        <translation>متأخر</translation>
    </message>
    <message>
        <source>Half Day</source>
        <comment>attendance</comment>
        <translation>نصف يوم</translation>
    </message>
    <message>
        <source>Leave</source>
        <comment>attendance</comment>
        <translation>إجازة</translation>
    </message>
</context>
<context>
    <name>AuthRepository</name>
    <message>
        <source>No internet connection</source>
        <translation>لا يوجد اتصال بالإنترنت</translation>
    </message>
    <message>
        <source>Invalid credentials</source>
        <translation>بيانات الدخول غير صحيحة</translation>
    </message>
    <message>
        <source>Server not found. Check your tenant domain.</source>
        <translation>الخادم غير موجود. تحقق من نطاق المتجر.</translation>
    </message>
    <message>
        <source>The shop&apos;s server was not found</source>
        <translation>لم يُعثر على خادم المتجر</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>فشل تسجيل الدخول</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>حدث خطأ غير متوقع</translation>
    </message>
    <message>
        <source>Sign-in cancelled. This device keeps the unsent changes of %1.</source>
        <translation>أُلغي تسجيل الدخول. يحتفظ هذا الجهاز بالتغييرات غير المرسلة لـ %1.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not trusted</source>
        <translation>لم يتم الوثوق بشهادة الخادم</translation>
    </message>
    <message>
        <source>The deployment settings could not be read; the service domain in use is %1</source>
        <translation>تعذرت قراءة إعدادات النشر؛ نطاق الخدمة المستخدم هو %1</translation>
    </message>
</context>
<context>
    <name>BalanceBand</name>
    <message>
        <source>Balanced</source>
        <translation>متوازن</translation>
    </message>
    <message>
        <source>Unbalanced</source>
        <translation>غير متوازن</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>الفرق</translation>
    </message>
</context>
<context>
    <name>BalanceSheetScreen</name>
    <message>
        <source>Balance Sheet</source>
        <translation>الميزانية العمومية</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>الأصول</translation>
    </message>
    <message>
        <source>Liabilities</source>
        <translation>الالتزامات</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>حقوق الملكية</translation>
    </message>
    <message>
        <source>Net Profit/Loss</source>
        <translation>صافي الربح/الخسارة</translation>
    </message>
    <message>
        <source>Accounting Equation</source>
        <translation>معادلة الميزانية</translation>
    </message>
</context>
<context>
    <name>BalanceSummary</name>
    <message>
        <source>Balance</source>
        <translation>الرصيد</translation>
    </message>
    <message>
        <source>Total Debits</source>
        <translation>إجمالي المدين</translation>
    </message>
    <message>
        <source>Total Credits</source>
        <translation>إجمالي الدائن</translation>
    </message>
</context>
<context>
    <name>BrandEditor</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this brand?</source>
        <translation>هل أنت متأكد من حذف هذه العلامة التجارية؟</translation>
    </message>
</context>
<context>
    <name>BrandFormSheet</name>
    <message>
        <source>Add Brand</source>
        <translation>إضافة علامة تجارية</translation>
    </message>
    <message>
        <source>Edit Brand</source>
        <translation>تعديل علامة تجارية</translation>
    </message>
    <message>
        <source>Brand Name</source>
        <translation>اسم العلامة التجارية</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
</context>
<context>
    <name>BrandListScreen</name>
    <message>
        <source>Brands</source>
        <translation>العلامات التجارية</translation>
    </message>
    <message>
        <source>Brand deleted</source>
        <translation>تم حذف العلامة التجارية</translation>
    </message>
    <message>
        <source>No brands found</source>
        <translation>لا توجد علامات تجارية</translation>
    </message>
    <message>
        <source>Add Brand</source>
        <translation>إضافة علامة تجارية</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>CameraChoiceBox</name>
    <message>
        <source>Camera</source>
        <translation>الكاميرا</translation>
    </message>
</context>
<context>
    <name>CameraSetting</name>
    <message>
        <source>First Camera</source>
        <translation>أول كاميرا</translation>
    </message>
</context>
<context>
    <name>CartItemTile</name>
    <message>
        <source>Base Unit</source>
        <translation>الوحدة الأساسية</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>إزالة %1</translation>
    </message>
    <message>
        <source>Item Discount</source>
        <translation>خصم المنتج</translation>
    </message>
    <message>
        <source>Decrease quantity</source>
        <translation>إنقاص الكمية</translation>
    </message>
    <message>
        <source>Increase quantity</source>
        <translation>زيادة الكمية</translation>
    </message>
</context>
<context>
    <name>CartLineModel</name>
    <message>
        <source>Only %1 in stock</source>
        <translation>المتوفر %1 فقط</translation>
    </message>
</context>
<context>
    <name>CartLinesPreview</name>
    <message>
        <source>Cart</source>
        <translation>السلة</translation>
    </message>
</context>
<context>
    <name>CartPanel</name>
    <message>
        <source>Cart</source>
        <translation>السلة</translation>
    </message>
    <message>
        <source>Clear Cart</source>
        <translation>إفراغ السلة</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Cart is empty</source>
        <translation>السلة فارغة</translation>
    </message>
    <message>
        <source>Tap products to add them to cart</source>
        <translation>اضغط على المنتجات لإضافتها للسلة</translation>
    </message>
</context>
<context>
    <name>CartSheet</name>
    <message>
        <source>Cart</source>
        <translation>السلة</translation>
    </message>
</context>
<context>
    <name>CartSummary</name>
    <message>
        <source>Subtotal</source>
        <translation>المجموع الفرعي</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Proceed to Checkout</source>
        <translation>متابعة الدفع</translation>
    </message>
</context>
<context>
    <name>CashDrawerAction</name>
    <message>
        <source>The cash drawer did not open</source>
        <translation>لم يُفتح درج النقود</translation>
    </message>
    <message>
        <source>Cash drawer opened</source>
        <translation>تم فتح درج النقود</translation>
    </message>
</context>
<context>
    <name>CategoryDeleteAction</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this category?</source>
        <translation>هل أنت متأكد من حذف هذا التصنيف؟</translation>
    </message>
</context>
<context>
    <name>CategoryFlatTile</name>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>CategoryFormController</name>
    <message>
        <source>Category not found</source>
        <translation>التصنيف غير موجود</translation>
    </message>
</context>
<context>
    <name>CategoryListScreen</name>
    <message>
        <source>Categories</source>
        <translation>التصنيفات</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>No categories found</source>
        <translation>لا توجد تصنيفات</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>إضافة تصنيف</translation>
    </message>
</context>
<context>
    <name>CategoryTabs</name>
    <message>
        <source>All</source>
        <comment>category chip</comment>
        <translation>الكل</translation>
    </message>
</context>
<context>
    <name>CategoryTreeTile</name>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>CheckoutController</name>
    <message>
        <source>Order #</source>
        <translation>طلب #</translation>
    </message>
</context>
<context>
    <name>CheckoutSheet</name>
    <message>
        <source>Checkout</source>
        <translation>الدفع</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Order Summary</source>
        <translation>ملخص الطلب</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Apply Coupon</source>
        <translation>تطبيق كوبون</translation>
    </message>
    <message>
        <source>Coupon Code</source>
        <translation>رمز الكوبون</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>تطبيق</translation>
    </message>
    <message>
        <source>Received Amount</source>
        <translation>المبلغ المدفوع</translation>
    </message>
    <message>
        <source>Change Due</source>
        <translation>الباقي</translation>
    </message>
    <message>
        <source>Place Order</source>
        <translation>تأكيد الطلب</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogPopup</name>
    <message>
        <source>Confirm</source>
        <comment>dialog action</comment>
        <translation>تأكيد</translation>
    </message>
</context>
<context>
    <name>ContactDeleteAction</name>
    <message>
        <source>Delete</source>
        <comment>dialog title</comment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this contact?</source>
        <translation>هل أنت متأكد من حذف جهة الاتصال هذه؟</translation>
    </message>
</context>
<context>
    <name>ContactDetailScreen</name>
    <message>
        <source>Contact Detail</source>
        <translation>تفاصيل جهة الاتصال</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>No contacts found</source>
        <translation>لا توجد جهات اتصال</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>نطاق التاريخ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>No transactions found</source>
        <translation>لا توجد حركات</translation>
    </message>
    <message>
        <source>No orders found</source>
        <translation>لا توجد طلبات</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>كشف حساب</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
</context>
<context>
    <name>ContactInfoCard</name>
    <message>
        <source>Contact Info</source>
        <translation>معلومات جهة الاتصال</translation>
    </message>
</context>
<context>
    <name>ContactKindBadges</name>
    <message>
        <source>Customer</source>
        <translation>عميل</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Employee</source>
        <translation>موظف</translation>
    </message>
</context>
<context>
    <name>ContactListScreen</name>
    <message>
        <source>Contacts</source>
        <translation>جهات الاتصال</translation>
    </message>
    <message>
        <source>Contact deleted</source>
        <translation>تم حذف جهة الاتصال</translation>
    </message>
    <message>
        <source>All</source>
        <comment>contact kind chip</comment>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>العملاء</translation>
    </message>
    <message>
        <source>Suppliers</source>
        <translation>الموردون</translation>
    </message>
    <message>
        <source>Employees</source>
        <translation>الموظفون</translation>
    </message>
    <message>
        <source>No contacts found</source>
        <translation>لا توجد جهات اتصال</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>إضافة جهة اتصال</translation>
    </message>
</context>
<context>
    <name>ContactOrderCard</name>
    <message>
        <source>Order #</source>
        <translation>طلب ⁦#</translation>
    </message>
</context>
<context>
    <name>ContactPickerSheet</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
</context>
<context>
    <name>CountItemCard</name>
    <message>
        <source>Decrease</source>
        <translation>إنقاص</translation>
    </message>
    <message>
        <source>Counted Qty</source>
        <translation>الكمية المعدودة</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>زيادة</translation>
    </message>
</context>
<context>
    <name>CreatePurchaseReturnScreen</name>
    <message>
        <source>Create Purchase Return</source>
        <translation>إنشاء مرتجع مشتريات</translation>
    </message>
</context>
<context>
    <name>CreateSalesReturnScreen</name>
    <message>
        <source>Create Sales Return</source>
        <translation>إنشاء مرتجع مبيعات</translation>
    </message>
</context>
<context>
    <name>CurrencyCard</name>
    <message>
        <source>Base Currency</source>
        <translation>العملة الأساسية</translation>
    </message>
    <message>
        <source>Update Rate</source>
        <translation>تحديث السعر</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>CurrencyConverterTab</name>
    <message>
        <source>Currency Converter</source>
        <translation>محول العملات</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>From Currency</source>
        <translation>من عملة</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>تبديل</translation>
    </message>
    <message>
        <source>To Currency</source>
        <translation>إلى عملة</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>النتيجة</translation>
    </message>
</context>
<context>
    <name>CurrencyFormSheet</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Add New Currency</source>
        <translation>إضافة عملة جديدة</translation>
    </message>
    <message>
        <source>Edit Currency</source>
        <translation>تعديل عملة</translation>
    </message>
    <message>
        <source>Currency Code</source>
        <translation>رمز العملة</translation>
    </message>
    <message>
        <source>2-4 characters</source>
        <translation>2-4 أحرف</translation>
    </message>
    <message>
        <source>Currency Name</source>
        <translation>اسم العملة</translation>
    </message>
    <message>
        <source>Name (Arabic)</source>
        <translation>الاسم (عربي)</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>الرمز</translation>
    </message>
    <message>
        <source>Exchange Rate</source>
        <translation>سعر الصرف</translation>
    </message>
    <message>
        <source>Against base currency</source>
        <translation>مقابل العملة الأساسية</translation>
    </message>
    <message>
        <source>Must be &gt; 0</source>
        <translation>يجب أن يكون &gt; 0</translation>
    </message>
    <message>
        <source>Decimal Places</source>
        <translation>المنازل العشرية</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>CurrencyHistoryTab</name>
    <message>
        <source>Select Currency</source>
        <translation>اختر العملة</translation>
    </message>
    <message>
        <source>No rate history</source>
        <translation>لا يوجد سجل</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>حالي</translation>
    </message>
</context>
<context>
    <name>CurrencyRateDialog</name>
    <message>
        <source>Update %1 Rate</source>
        <translation>تحديث سعر صرف %1</translation>
    </message>
    <message>
        <source>New Rate</source>
        <translation>السعر الجديد</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>قيمة غير صالحة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>CurrencyScreen</name>
    <message>
        <source>Currency</source>
        <translation>العملات</translation>
    </message>
    <message>
        <source>Currencies</source>
        <translation>العملات</translation>
    </message>
    <message>
        <source>Converter</source>
        <translation>المحول</translation>
    </message>
    <message>
        <source>History</source>
        <translation>السجل</translation>
    </message>
    <message>
        <source>No currencies found</source>
        <translation>لا توجد عملات</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>هل أنت متأكد من حذف عملة %1؟</translation>
    </message>
    <message>
        <source>Add Currency</source>
        <translation>إضافة عملة</translation>
    </message>
</context>
<context>
    <name>CustomerPicker</name>
    <message>
        <source>Select Customer</source>
        <translation>اختر عميل</translation>
    </message>
    <message>
        <source>Walk-in Customer</source>
        <translation>عميل عابر</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>No customers found</source>
        <translation>لا يوجد عملاء</translation>
    </message>
</context>
<context>
    <name>DailySalesReport</name>
    <message>
        <source>Cash</source>
        <translation>نقدي</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>بطاقة</translation>
    </message>
    <message>
        <source>Bank Transfer</source>
        <translation>تحويل بنكي</translation>
    </message>
</context>
<context>
    <name>DailySalesScreen</name>
    <message>
        <source>Daily Sales Report</source>
        <translation>تقرير المبيعات اليومي</translation>
    </message>
    <message>
        <source>No orders found</source>
        <translation>لا توجد طلبات</translation>
    </message>
    <message>
        <source>Total Sales</source>
        <translation>إجمالي المبيعات</translation>
    </message>
    <message>
        <source>Order Count</source>
        <translation>عدد الطلبات</translation>
    </message>
    <message>
        <source>Average Order</source>
        <translation>متوسط الطلب</translation>
    </message>
    <message>
        <source>Total Tax</source>
        <translation>إجمالي الضريبة</translation>
    </message>
    <message>
        <source>Sales Chart</source>
        <translation>رسم بياني للمبيعات</translation>
    </message>
    <message>
        <source>Daily Breakdown</source>
        <translation>التفاصيل اليومية</translation>
    </message>
    <message>
        <source>orders</source>
        <translation>طلب</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Payment Methods</source>
        <translation>طرق الدفع</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>Dashboard</source>
        <translation>لوحة التحكم</translation>
    </message>
    <message>
        <source>Refresh Data</source>
        <translation>تحديث البيانات</translation>
    </message>
</context>
<context>
    <name>DefaultTaxBanner</name>
    <message>
        <source>Default Tax</source>
        <translation>الضريبة الافتراضية</translation>
    </message>
</context>
<context>
    <name>DocumentActionButtons</name>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
</context>
<context>
    <name>DocumentDetailPage</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>غير موجود</translation>
    </message>
    <message>
        <source>Waiting to be sent to the server</source>
        <translation>بانتظار إرساله إلى الخادم</translation>
    </message>
</context>
<context>
    <name>DocumentListModel</name>
    <message>
        <source>The list could not be read</source>
        <translation>تعذرت قراءة القائمة</translation>
    </message>
</context>
<context>
    <name>DocumentListPage</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Nothing here yet</source>
        <translation>لا يوجد شيء هنا بعد</translation>
    </message>
</context>
<context>
    <name>DocumentRefusal</name>
    <message>
        <source>Deletion refused by the server: %1</source>
        <translation>رفض الخادم الحذف: %1</translation>
    </message>
    <message>
        <source>Refused by the server: %1</source>
        <translation>رفضه الخادم: %1</translation>
    </message>
    <message>
        <source>Refused by the server: the record was deleted there (%1)</source>
        <translation>رفضه الخادم: حُذف السجل هناك (%1)</translation>
    </message>
</context>
<context>
    <name>EmployeeAttendanceCard</name>
    <message>
        <source>Check In</source>
        <translation>تسجيل حضور</translation>
    </message>
    <message>
        <source>Check Out</source>
        <translation>تسجيل انصراف</translation>
    </message>
</context>
<context>
    <name>ExpiryAlert</name>
    <message>
        <source>Expiry Alert</source>
        <translation>تنبيه الصلاحية</translation>
    </message>
    <message>
        <source> expiring soon</source>
        <translation> قارب على الانتهاء</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>منتهي الصلاحية</translation>
    </message>
    <message>
        <source>days left</source>
        <translation>يوم متبقي</translation>
    </message>
</context>
<context>
    <name>FixedAssetsController</name>
    <message>
        <source>Dispose Asset</source>
        <translation>استبعاد الأصل</translation>
    </message>
    <message>
        <source>Are you sure you want to dispose this asset?</source>
        <translation>هل أنت متأكد من استبعاد هذا الأصل؟</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Permanently delete this asset?</source>
        <translation>هل أنت متأكد من حذف هذا الأصل نهائياً؟</translation>
    </message>
</context>
<context>
    <name>FixedAssetsScreen</name>
    <message>
        <source>Fixed Assets</source>
        <translation>الأصول الثابتة</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>تصفية</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Fully Depreciated</source>
        <translation>مستهلك بالكامل</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>مستبعد</translation>
    </message>
    <message>
        <source>Total Assets</source>
        <translation>إجمالي الأصول</translation>
    </message>
    <message>
        <source>Book Value</source>
        <translation>القيمة الدفترية</translation>
    </message>
    <message>
        <source>Total Depreciation</source>
        <translation>إجمالي الإهلاك</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>Error loading assets</source>
        <translation>خطأ في تحميل الأصول</translation>
    </message>
    <message>
        <source>No fixed assets found</source>
        <translation>لا توجد أصول ثابتة</translation>
    </message>
    <message>
        <source>Add Asset</source>
        <translation>إضافة أصل</translation>
    </message>
</context>
<context>
    <name>GalleryPage</name>
    <message>
        <source>Components</source>
        <translation>المكوّنات</translation>
    </message>
    <message>
        <source>Choose a payment method</source>
        <translation>اختر طريقة الدفع</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>نقدًا</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>بطاقة</translation>
    </message>
    <message>
        <source>Bank transfer</source>
        <translation>تحويل بنكي</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>تم الحفظ</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>gallery</comment>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>gallery</comment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>غير متاح</translation>
    </message>
    <message>
        <source>Full width</source>
        <translation>بعرض كامل</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Type here</source>
        <translation>اكتب هنا</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>مطلوب</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Last search: %1</source>
        <translation>آخر بحث: %1</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>قيد الانتظار</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>مكتمل</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>تم التسليم</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>ملغى</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>فشل</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>مسودة</translation>
    </message>
    <message>
        <source>Approved</source>
        <translation>معتمد</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>متزامن</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>قيد المعالجة</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>مدفوع</translation>
    </message>
    <message>
        <source>Unpaid</source>
        <translation>غير مدفوع</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>اسأل</translation>
    </message>
    <message>
        <source>Approve voucher</source>
        <translation>اعتماد القيد</translation>
    </message>
    <message>
        <source>Approve this voucher now?</source>
        <translation>هل تريد اعتماد هذا القيد الآن؟</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>تم التأكيد</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>لم يتم التأكيد</translation>
    </message>
    <message>
        <source>Delete product</source>
        <translation>حذف المنتج</translation>
    </message>
    <message>
        <source>Delete this product?</source>
        <translation>هل تريد حذف هذا المنتج؟</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>لوحة سفلية</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>معلومة</translation>
    </message>
    <message>
        <source>Sync started</source>
        <translation>بدأت المزامنة</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>نجاح</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>Low stock</source>
        <translation>مخزون منخفض</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>فشلت المزامنة</translation>
    </message>
    <message>
        <source>Card tapped</source>
        <translation>تم النقر على البطاقة</translation>
    </message>
    <message>
        <source>Swipe this row</source>
        <translation>اسحب هذا الصف</translation>
    </message>
    <message>
        <source>Pull down to refresh</source>
        <translation>اسحب للأسفل للتحديث</translation>
    </message>
    <message>
        <source>No products yet</source>
        <translation>لا توجد منتجات بعد</translation>
    </message>
    <message>
        <source>Add your first product to start selling</source>
        <translation>أضف منتجك الأول لتبدأ البيع</translation>
    </message>
    <message>
        <source>Add product</source>
        <translation>إضافة منتج</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>المظهر الداكن</translation>
    </message>
</context>
<context>
    <name>GeneratePayrollDialog</name>
    <message>
        <source>Generate Payroll</source>
        <translation>إنشاء كشف الرواتب</translation>
    </message>
    <message>
        <source>Are you sure you want to generate payroll for this period? This will calculate salaries for all active employees.</source>
        <translation>هل أنت متأكد من إنشاء كشف الرواتب لهذه الفترة؟ سيتم حساب رواتب جميع الموظفين النشطين.</translation>
    </message>
    <message>
        <source>Payroll Period</source>
        <translation>فترة الرواتب</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>السنة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>GoodsLineDialog</name>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Unit Price</source>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>جارٍ الحفظ</translation>
    </message>
</context>
<context>
    <name>GoodsLineSheet</name>
    <message>
        <source>Edit Product</source>
        <translation>تعديل المنتج</translation>
    </message>
</context>
<context>
    <name>GoodsReportPage</name>
    <message>
        <source>Lines</source>
        <translation>السطور</translation>
    </message>
    <message>
        <source>Total Qty</source>
        <translation>إجمالي الكمية</translation>
    </message>
</context>
<context>
    <name>GridColumnsDialog</name>
    <message>
        <source>Columns</source>
        <translation>الأعمدة</translation>
    </message>
</context>
<context>
    <name>HrScreen</name>
    <message>
        <source>HR &amp; Payroll</source>
        <translation>الموارد البشرية</translation>
    </message>
    <message>
        <source>Employee Salaries</source>
        <translation>رواتب الموظفين</translation>
    </message>
    <message>
        <source>Salary Configuration</source>
        <translation>إعداد الراتب</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>الحضور</translation>
    </message>
    <message>
        <source>Attendance Recording</source>
        <translation>تسجيل الحضور</translation>
    </message>
    <message>
        <source>Payroll</source>
        <translation>كشف الرواتب</translation>
    </message>
    <message>
        <source>Payroll Generation</source>
        <translation>إعداد كشف الرواتب</translation>
    </message>
</context>
<context>
    <name>InventoryReportScreen</name>
    <message>
        <source>Inventory Report</source>
        <translation>تقرير المخزون</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>متوفر</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>منخفض</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>نفذ</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>In Stock</source>
        <translation>متوفر</translation>
    </message>
    <message>
        <source>Low Stock</source>
        <translation>مخزون منخفض</translation>
    </message>
    <message>
        <source>Out of Stock</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>إجمالي</translation>
    </message>
    <message>
        <source>No products found</source>
        <translation>لا توجد منتجات</translation>
    </message>
</context>
<context>
    <name>InvoiceSummaryCard</name>
    <message>
        <source>Invoice Summary</source>
        <translation>ملخص الفاتورة</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>المجموع الفرعي</translation>
    </message>
    <message>
        <source>Tax Total</source>
        <translation>إجمالي الضريبة</translation>
    </message>
</context>
<context>
    <name>ItemDiscountDialog</name>
    <message>
        <source>Item Discount</source>
        <translation>خصم المنتج</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>JournalEntryFormScreen</name>
    <message>
        <source>Voucher saved successfully</source>
        <translation>تم حفظ القيد بنجاح</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>إضافة بند</translation>
    </message>
</context>
<context>
    <name>JournalLineCard</name>
    <message>
        <source>Remove Line</source>
        <translation>حذف البند</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>مدين</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>دائن</translation>
    </message>
    <message>
        <source>Line description (optional)</source>
        <translation>وصف البند (اختياري)</translation>
    </message>
</context>
<context>
    <name>LAmountField</name>
    <message>
        <source>Amount</source>
        <translation>المبلغ</translation>
    </message>
</context>
<context>
    <name>LAppBar</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>LButton</name>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
</context>
<context>
    <name>LChip</name>
    <message>
        <source>Remove %1</source>
        <translation>إزالة %1</translation>
    </message>
</context>
<context>
    <name>LDatePickerDialog</name>
    <message>
        <source>OK</source>
        <comment>date picker action</comment>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>اختر تاريخًا</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>الشهر السابق</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>الشهر التالي</translation>
    </message>
</context>
<context>
    <name>LFormSheet</name>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>LListPane</name>
    <message>
        <source>Retry</source>
        <comment>a failed read</comment>
        <translation>إعادة المحاولة</translation>
    </message>
</context>
<context>
    <name>LSearchAppBar</name>
    <message>
        <source>Close search</source>
        <translation>إغلاق البحث</translation>
    </message>
</context>
<context>
    <name>LSearchBar</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>مسح البحث</translation>
    </message>
</context>
<context>
    <name>LSelectorField</name>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
</context>
<context>
    <name>LSwipeToDeleteRow</name>
    <message>
        <source>Delete</source>
        <comment>swipe action</comment>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>LanguageToggle</name>
    <message>
        <source>Change language</source>
        <translation>تغيير اللغة</translation>
    </message>
</context>
<context>
    <name>LedgerFacts</name>
    <message>
        <source>Assets</source>
        <translation>الأصول</translation>
    </message>
    <message>
        <source>Liabilities</source>
        <translation>الالتزامات</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>حقوق الملكية</translation>
    </message>
    <message>
        <source>Revenue</source>
        <translation>الإيرادات</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>المصروفات</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>أصول</translation>
    </message>
    <message>
        <source>Liability</source>
        <translation>التزامات</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>مدين</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>دائن</translation>
    </message>
    <message>
        <source>Main Cash</source>
        <translation>الصندوق الرئيسي</translation>
    </message>
    <message>
        <source>Petty Cash</source>
        <translation>صندوق المصروفات النثرية</translation>
    </message>
    <message>
        <source>Bank Account</source>
        <translation>الحساب البنكي</translation>
    </message>
    <message>
        <source>Accounts Receivable</source>
        <translation>ذمم العملاء</translation>
    </message>
    <message>
        <source>Inventory</source>
        <translation>المخزون</translation>
    </message>
    <message>
        <source>Accounts Payable</source>
        <translation>ذمم الموردين</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>رأس المال</translation>
    </message>
    <message>
        <source>Sales Revenue</source>
        <translation>إيرادات المبيعات</translation>
    </message>
</context>
<context>
    <name>LedgerReport</name>
    <message>
        <source>Sales waiting to be booked by the server, not in these figures: %1</source>
        <translation>مبيعات بانتظار قيدها لدى الخادم، غير داخلة في هذه الأرقام: %1</translation>
    </message>
</context>
<context>
    <name>LoginController</name>
    <message>
        <source>Sign in to another shop?</source>
        <translation>تسجيل الدخول إلى متجر آخر؟</translation>
    </message>
    <message>
        <source>Changes of %1 not sent yet: %3. Signing in to %2 deletes them with all local data of %1.</source>
        <translation>تغييرات %1 التي لم تُرسل بعد: %3. تسجيل الدخول إلى %2 يحذفها مع كل البيانات المحلية لـ %1.</translation>
    </message>
    <message>
        <source>Delete and sign in</source>
        <translation>حذف وتسجيل الدخول</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Welcome Back</source>
        <translation>مرحباً بعودتك</translation>
    </message>
    <message>
        <source>Login</source>
        <comment>screen subtitle</comment>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Tenant Domain</source>
        <translation>اسم النطاق</translation>
    </message>
    <message>
        <source>Tenant domain is required</source>
        <translation>مطلوب اسم النطاق</translation>
    </message>
    <message>
        <source>Email or Username</source>
        <translation>البريد أو اسم المستخدم</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>إظهار كلمة المرور</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>إخفاء كلمة المرور</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>نسيت كلمة المرور؟</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Don&apos;t have an account?</source>
        <translation>ليس لديك حساب؟</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>إنشاء حساب</translation>
    </message>
</context>
<context>
    <name>LowStockAlert</name>
    <message>
        <source>Low Stock Alert</source>
        <translation>تنبيه مخزون منخفض</translation>
    </message>
    <message>
        <source> items low on stock</source>
        <translation> منتجات بمخزون منخفض</translation>
    </message>
</context>
<context>
    <name>MainShell</name>
    <message>
        <source>Point of Sale</source>
        <translation>نقطة البيع</translation>
    </message>
    <message>
        <source>Press again to exit</source>
        <translation>اضغط مرة أخرى للخروج</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>تسجيل الدخول</translation>
    </message>
</context>
<context>
    <name>MoreScreen</name>
    <message>
        <source>All Modules</source>
        <translation>جميع الأقسام</translation>
    </message>
</context>
<context>
    <name>NavigatorView</name>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
</context>
<context>
    <name>NotBuiltPage</name>
    <message>
        <source>This screen is not built yet</source>
        <translation>هذه الشاشة لم تُبنَ بعد</translation>
    </message>
    <message>
        <source>Coming soon</source>
        <translation>قريباً</translation>
    </message>
</context>
<context>
    <name>NumberCheck</name>
    <message>
        <source>Enter a number</source>
        <translation>أدخل رقماً</translation>
    </message>
    <message>
        <source>Must be 0 or more</source>
        <translation>يجب أن تكون 0 أو أكثر</translation>
    </message>
    <message>
        <source>Too large: at most 1,000,000,000,000</source>
        <translation>كبير جداً: الحد الأقصى 1,000,000,000,000</translation>
    </message>
    <message>
        <source>Must be from 0 to 100</source>
        <translation>يجب أن تكون من 0 إلى 100</translation>
    </message>
    <message>
        <source>Enter a whole number</source>
        <translation>أدخل عدداً صحيحاً</translation>
    </message>
    <message>
        <source>Must be more than 0</source>
        <translation>يجب أن تكون أكبر من 0</translation>
    </message>
</context>
<context>
    <name>OnboardingScreen</name>
    <message>
        <source>Easy POS</source>
        <translation>نقطة بيع سهلة</translation>
    </message>
    <message>
        <source>Manage your sales with ease — scan, sell, done.</source>
        <translation>أدر مبيعاتك بسهولة — امسح، بع، انتهى.</translation>
    </message>
    <message>
        <source>Full Accounting</source>
        <translation>محاسبة متكاملة</translation>
    </message>
    <message>
        <source>Double-entry bookkeeping, reports, and vouchers.</source>
        <translation>قيد مزدوج، تقارير مالية، وسندات قبض وصرف.</translation>
    </message>
    <message>
        <source>Works Offline</source>
        <translation>يعمل بدون إنترنت</translation>
    </message>
    <message>
        <source>All features work without internet. Syncs when connected.</source>
        <translation>جميع الميزات تعمل بدون اتصال. يتزامن عند الاتصال.</translation>
    </message>
    <message>
        <source>Phone or Tablet</source>
        <translation>هاتف أو تابلت</translation>
    </message>
    <message>
        <source>Optimized for every screen size.</source>
        <translation>مُحسّن لجميع أحجام الشاشات.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>تخطي</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>ابدأ الآن</translation>
    </message>
    <message>
        <source>Next</source>
        <comment>onboarding</comment>
        <translation>التالي</translation>
    </message>
</context>
<context>
    <name>OpeningInventoryScreen</name>
    <message>
        <source>Opening Inventory</source>
        <translation>مخزون افتتاحي</translation>
    </message>
    <message>
        <source>Quantities saved successfully</source>
        <translation>تم حفظ الكميات بنجاح</translation>
    </message>
    <message>
        <source>Set initial product quantities for first-time setup</source>
        <translation>تعيين الكميات الأولية للمنتجات للإعداد الأولي</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Current Stock</source>
        <translation>المخزون الحالي</translation>
    </message>
    <message>
        <source>Enter quantity</source>
        <translation>أدخل الكمية</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>حفظ الكل</translation>
    </message>
</context>
<context>
    <name>OrderDetail</name>
    <message>
        <source>Point of Sale</source>
        <translation>نقطة البيع</translation>
    </message>
    <message>
        <source>Online Store</source>
        <translation>المتجر الإلكتروني</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Status updated successfully</source>
        <translation>تم تحديث الحالة بنجاح</translation>
    </message>
    <message>
        <source>Order #</source>
        <translation>طلب ⁦#</translation>
    </message>
</context>
<context>
    <name>OrderDetailScreen</name>
    <message>
        <source>Order #</source>
        <translation>طلب ⁦#</translation>
    </message>
    <message>
        <source>No orders found</source>
        <translation>لا توجد طلبات</translation>
    </message>
    <message>
        <source>Order Details</source>
        <translation>تفاصيل الطلب</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>المصدر</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>عميل</translation>
    </message>
    <message>
        <source>Coupon Code</source>
        <translation>رمز الكوبون</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>طريقة الدفع</translation>
    </message>
    <message>
        <source>Order Status</source>
        <translation>حالة الطلبات</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>عناصر الطلب</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>المجموع الفرعي</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Discount Amount</source>
        <translation>مبلغ الخصم</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Profit</source>
        <translation>الربح</translation>
    </message>
    <message>
        <source>Print Receipt</source>
        <translation>طباعة الإيصال</translation>
    </message>
    <message>
        <source>Change Status</source>
        <translation>تغيير الحالة</translation>
    </message>
    <message>
        <source>Refund Order</source>
        <translation>استرجاع طلب</translation>
    </message>
    <message>
        <source>Tax</source>
        <comment>an order line&apos;s tax</comment>
        <translation>الضرائب</translation>
    </message>
    <message>
        <source>Print Again</source>
        <translation>إعادة الطباعة</translation>
    </message>
    <message>
        <source>Refund of</source>
        <translation>استرجاع من</translation>
    </message>
</context>
<context>
    <name>OrderFacts</name>
    <message>
        <source>Mobile</source>
        <translation>الجوال</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>الويب</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>عبر الإنترنت</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>نقدي</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>بطاقة</translation>
    </message>
    <message>
        <source>Bank Transfer</source>
        <translation>تحويل بنكي</translation>
    </message>
</context>
<context>
    <name>OrderListScreen</name>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>orders</comment>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Filter by Date</source>
        <translation>تصفية حسب التاريخ</translation>
    </message>
    <message>
        <source>Order Count</source>
        <translation>عدد الطلبات</translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>Average Order</source>
        <translation>متوسط الطلب</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No orders found</source>
        <translation>لا توجد طلبات</translation>
    </message>
    <message>
        <source>Sales Returns</source>
        <translation>مرتجعات المبيعات</translation>
    </message>
</context>
<context>
    <name>OrderListState</name>
    <message>
        <source>Create Sales Return</source>
        <translation>إنشاء مرتجع مبيعات</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Sales Returns</source>
        <translation>مرتجعات المبيعات</translation>
    </message>
</context>
<context>
    <name>OrderStatusChart</name>
    <message>
        <source>Order Status</source>
        <translation>حالة الطلبات</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
</context>
<context>
    <name>PartnerCard</name>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>Joined</source>
        <translation>انضم</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>خيارات أخرى</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>تعطيل</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>تفعيل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>PartnerFormSheet</name>
    <message>
        <source>Partners are kept only while the app runs: they are not saved and are gone after a restart.</source>
        <translation>يُحتفظ بالشركاء فقط أثناء تشغيل التطبيق: لا يُحفظون ويختفون بعد إعادة التشغيل.</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Add New Partner</source>
        <translation>إضافة شريك جديد</translation>
    </message>
    <message>
        <source>Edit Partner</source>
        <translation>تعديل شريك</translation>
    </message>
    <message>
        <source>Partner Name</source>
        <translation>اسم الشريك</translation>
    </message>
    <message>
        <source>Name (Arabic)</source>
        <translation>الاسم (عربي)</translation>
    </message>
    <message>
        <source>Contribution Amount</source>
        <translation>مبلغ المساهمة</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>قيمة غير صالحة</translation>
    </message>
    <message>
        <source>Contribution %</source>
        <translation>نسبة المساهمة %</translation>
    </message>
    <message>
        <source>Join Date</source>
        <translation>تاريخ الانضمام</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PartnerSummaryCard</name>
    <message>
        <source>Total Capital</source>
        <translation>إجمالي رأس المال</translation>
    </message>
    <message>
        <source>Partners</source>
        <translation>شركاء</translation>
    </message>
    <message>
        <source>Total %</source>
        <translation>إجمالي النسب</translation>
    </message>
    <message>
        <source>Total contribution % does not equal 100%</source>
        <translation>مجموع نسب المساهمة لا يساوي 100%</translation>
    </message>
</context>
<context>
    <name>PartnersScreen</name>
    <message>
        <source>Partners</source>
        <translation>الشركاء</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this partner?</source>
        <translation>هل أنت متأكد من حذف هذا الشريك؟</translation>
    </message>
    <message>
        <source>No partners found</source>
        <translation>لا يوجد شركاء</translation>
    </message>
    <message>
        <source>Add Partner</source>
        <translation>إضافة شريك</translation>
    </message>
</context>
<context>
    <name>PaymentMethodSelector</name>
    <message>
        <source>Payment Method</source>
        <translation>طريقة الدفع</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>نقدي</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>بطاقة</translation>
    </message>
    <message>
        <source>Bank Transfer</source>
        <translation>تحويل بنكي</translation>
    </message>
</context>
<context>
    <name>PayrollCard</name>
    <message>
        <source>Total Payroll</source>
        <translation>إجمالي الرواتب</translation>
    </message>
</context>
<context>
    <name>PayrollDetailScreen</name>
    <message>
        <source>Payroll Detail</source>
        <translation>تفاصيل كشف الرواتب</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Total Payroll</source>
        <translation>إجمالي الرواتب</translation>
    </message>
    <message>
        <source>Paid</source>
        <comment>payroll</comment>
        <translation>مدفوع</translation>
    </message>
    <message>
        <source>Pending</source>
        <comment>payroll</comment>
        <translation>قيد الانتظار</translation>
    </message>
</context>
<context>
    <name>PayrollLineCard</name>
    <message>
        <source>Days Worked</source>
        <translation>أيام العمل</translation>
    </message>
    <message>
        <source>Days Absent</source>
        <translation>أيام الغياب</translation>
    </message>
    <message>
        <source>Paid</source>
        <comment>payroll</comment>
        <translation>مدفوع</translation>
    </message>
    <message>
        <source>Pending</source>
        <comment>payroll</comment>
        <translation>قيد الانتظار</translation>
    </message>
    <message>
        <source>Base Salary</source>
        <translation>الراتب الأساسي</translation>
    </message>
    <message>
        <source>Allowances</source>
        <translation>البدلات</translation>
    </message>
    <message>
        <source>Deductions</source>
        <translation>الاستقطاعات</translation>
    </message>
    <message>
        <source>Mark as Paid</source>
        <translation>تأكيد الدفع</translation>
    </message>
</context>
<context>
    <name>PayrollListController</name>
    <message>
        <source>Payroll already exists for this period</source>
        <translation>يوجد كشف رواتب مسبق لهذه الفترة</translation>
    </message>
</context>
<context>
    <name>PayrollScreen</name>
    <message>
        <source>Payroll</source>
        <translation>كشف الرواتب</translation>
    </message>
    <message>
        <source>Payroll generated successfully</source>
        <translation>تم إنشاء كشف الرواتب بنجاح</translation>
    </message>
    <message>
        <source>No payrolls found</source>
        <translation>لا توجد كشوف رواتب</translation>
    </message>
    <message>
        <source>Generate Payroll</source>
        <translation>إنشاء كشف الرواتب</translation>
    </message>
</context>
<context>
    <name>PayslipScreen</name>
    <message>
        <source>Payslip</source>
        <translation>إيصال الراتب</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Company Payslip</source>
        <translation>إيصال راتب</translation>
    </message>
    <message>
        <source>Employee Details</source>
        <translation>بيانات الموظف</translation>
    </message>
    <message>
        <source>Contact Name</source>
        <translation>اسم جهة الاتصال</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>الفترة</translation>
    </message>
    <message>
        <source>Earnings</source>
        <translation>الأرباح</translation>
    </message>
    <message>
        <source>Base Salary</source>
        <translation>الراتب الأساسي</translation>
    </message>
    <message>
        <source>Allowances</source>
        <translation>البدلات</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Deductions</source>
        <translation>الاستقطاعات</translation>
    </message>
    <message>
        <source>Absent Deduction</source>
        <translation>خصم الغياب</translation>
    </message>
    <message>
        <source>Attendance Summary</source>
        <translation>ملخص الحضور</translation>
    </message>
    <message>
        <source>Days Worked</source>
        <translation>أيام العمل</translation>
    </message>
    <message>
        <source>Days Absent</source>
        <translation>أيام الغياب</translation>
    </message>
    <message>
        <source>Daily Rate</source>
        <translation>الأجر اليومي</translation>
    </message>
    <message>
        <source>Net Salary</source>
        <translation>صافي الراتب</translation>
    </message>
</context>
<context>
    <name>PoLineDraft</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Quantity must be at least 1</source>
        <translation>يجب أن تكون الكمية 1 على الأقل</translation>
    </message>
</context>
<context>
    <name>PoLineSheet</name>
    <message>
        <source>Add Item</source>
        <translation>إضافة عنصر</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>No products found</source>
        <translation>لا توجد منتجات</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>المخزون</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
</context>
<context>
    <name>PoPickerSheet</name>
    <message>
        <source>Purchase Orders</source>
        <translation>أوامر الشراء</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
</context>
<context>
    <name>PosProductCard</name>
    <message>
        <source>In Stock</source>
        <translation>متوفر</translation>
    </message>
    <message>
        <source>Out of Stock</source>
        <translation>غير متوفر</translation>
    </message>
</context>
<context>
    <name>PosProductList</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>PosScreen</name>
    <message>
        <source>Point of Sale</source>
        <translation>نقطة البيع</translation>
    </message>
    <message>
        <source>Scan Barcode</source>
        <translation>مسح الباركود</translation>
    </message>
    <message>
        <source>Cart</source>
        <translation>السلة</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Open Drawer</source>
        <translation>فتح الدرج</translation>
    </message>
</context>
<context>
    <name>PosScreenController</name>
    <message>
        <source>Out of Stock</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>Added to cart</source>
        <translation>تمت الإضافة للسلة</translation>
    </message>
</context>
<context>
    <name>PrintAgainAction</name>
    <message>
        <source>Receipt printed successfully</source>
        <translation>تمت طباعة الإيصال بنجاح</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Print Options</source>
        <translation>خيارات الطباعة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>A4 Printer</source>
        <translation>طابعة A4</translation>
    </message>
    <message>
        <source>Thermal Printer</source>
        <translation>طابعة حرارية</translation>
    </message>
    <message>
        <source>Search for printers</source>
        <translation>البحث عن طابعات</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>تخطي</translation>
    </message>
</context>
<context>
    <name>PrintDialogController</name>
    <message>
        <source>Receipt printed successfully</source>
        <translation>تمت طباعة الإيصال بنجاح</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>لم يتم العثور على طابعة</translation>
    </message>
</context>
<context>
    <name>PrintFailure</name>
    <message>
        <source>Print failed</source>
        <translation>فشلت الطباعة</translation>
    </message>
</context>
<context>
    <name>PrinterFields</name>
    <message>
        <source>Paper Width</source>
        <translation>عرض الورق</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 مم</translation>
    </message>
    <message>
        <source>Printer Address</source>
        <translation>عنوان الطابعة</translation>
    </message>
    <message>
        <source>Printer Port</source>
        <translation>منفذ الطابعة</translation>
    </message>
    <message>
        <source>Printer Device</source>
        <translation>جهاز الطابعة</translation>
    </message>
    <message>
        <source>No USB printer found</source>
        <translation>لم يتم العثور على طابعة USB</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>المنفذ التسلسلي</translation>
    </message>
    <message>
        <source>No serial port found</source>
        <translation>لم يتم العثور على منفذ تسلسلي</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>السرعة</translation>
    </message>
    <message>
        <source>Bluetooth Printer</source>
        <translation>طابعة بلوتوث</translation>
    </message>
    <message>
        <source>None</source>
        <translation>لا يوجد</translation>
    </message>
    <message>
        <source>Search for printers</source>
        <translation>البحث عن طابعات</translation>
    </message>
    <message>
        <source>Cash Drawer</source>
        <translation>درج النقود</translation>
    </message>
    <message>
        <source>Open the drawer after a cash sale</source>
        <translation>فتح الدرج بعد البيع النقدي</translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>طباعة صفحة اختبار</translation>
    </message>
</context>
<context>
    <name>PrinterSettings</name>
    <message>
        <source>Enter a port from 1 to 65535</source>
        <translation>أدخل منفذاً من 1 إلى 65535</translation>
    </message>
</context>
<context>
    <name>PrinterSetupController</name>
    <message>
        <source>Test page printed</source>
        <translation>تمت طباعة صفحة الاختبار</translation>
    </message>
    <message>
        <source>No printer found</source>
        <translation>لم يتم العثور على طابعة</translation>
    </message>
</context>
<context>
    <name>PrintoutFailures</name>
    <message>
        <source>Print Again</source>
        <translation>إعادة الطباعة</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>تجاهل</translation>
    </message>
</context>
<context>
    <name>ProductAlertCard</name>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
</context>
<context>
    <name>ProductCodeLookup</name>
    <message>
        <source>No product with code %1</source>
        <translation>لا يوجد منتج بالرمز %1</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>The check digit of %1 is wrong</source>
        <translation>رقم التحقق في %1 خاطئ</translation>
    </message>
    <message>
        <source>No product with item number %1</source>
        <translation>لا يوجد منتج برقم الصنف %1</translation>
    </message>
    <message>
        <source>%1 is sold by the piece, not by weight</source>
        <translation>%1 يُباع بالقطعة لا بالوزن</translation>
    </message>
    <message>
        <source>%1 is sold by the piece: the label&apos;s price buys no whole number of it</source>
        <translation>%1 يُباع بالقطعة: سعر الملصق لا يشتري عددًا صحيحًا منه</translation>
    </message>
    <message>
        <source>%1 has no price</source>
        <translation>%1 بلا سعر</translation>
    </message>
    <message>
        <source>%1: the label&apos;s price buys none of it</source>
        <translation>%1: سعر الملصق لا يشتري شيئًا منه</translation>
    </message>
</context>
<context>
    <name>ProductDetailScreen</name>
    <message>
        <source>Product Details</source>
        <translation>تفاصيل المنتج</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>In Stock</source>
        <translation>متوفر</translation>
    </message>
    <message>
        <source>Low Stock</source>
        <translation>مخزون منخفض</translation>
    </message>
    <message>
        <source>Out of Stock</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Per Unit</source>
        <translation>للوحدة</translation>
    </message>
    <message>
        <source>Selling Price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>Stock Quantity</source>
        <translation>الكمية في المخزون</translation>
    </message>
    <message>
        <source>Profit Margin</source>
        <translation>هامش الربح</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضرائب</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Product Activity</source>
        <translation>نشاط المنتج</translation>
    </message>
    <message>
        <source>Sales History</source>
        <translation>سجل المبيعات</translation>
    </message>
    <message>
        <source>Purchase History</source>
        <translation>سجل المشتريات</translation>
    </message>
    <message>
        <source>Stock Movements</source>
        <translation>حركات المخزون</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Total Sold</source>
        <translation>إجمالي المبيعات</translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>Total Purchased</source>
        <translation>إجمالي المشتريات</translation>
    </message>
    <message>
        <source>System Qty</source>
        <translation>الكمية بالنظام</translation>
    </message>
    <message>
        <source>Counted Qty</source>
        <translation>الكمية المعدودة</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>No transactions found</source>
        <translation>لا توجد حركات</translation>
    </message>
</context>
<context>
    <name>ProductExportScreen</name>
    <message>
        <source>Export Products</source>
        <translation>تصدير المنتجات</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>تصدير كملف CSV</translation>
    </message>
    <message>
        <source>No products to export</source>
        <translation>لا توجد منتجات للتصدير</translation>
    </message>
    <message>
        <source>Export completed successfully</source>
        <translation>تم التصدير بنجاح</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Share File</source>
        <translation>مشاركة الملف</translation>
    </message>
</context>
<context>
    <name>ProductFormController</name>
    <message>
        <source>Flat</source>
        <translation>ثابت</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>نسبة مئوية</translation>
    </message>
    <message>
        <source>All</source>
        <comment>no category</comment>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>العلامة التجارية</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
    <message>
        <source>Product not found</source>
        <translation>المنتج غير موجود</translation>
    </message>
</context>
<context>
    <name>ProductGrid</name>
    <message>
        <source>No products found</source>
        <translation>لا توجد منتجات</translation>
    </message>
</context>
<context>
    <name>ProductGridColumns</name>
    <message>
        <source>Product Name</source>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>Product Name (Arabic)</source>
        <translation>اسم المنتج (عربي)</translation>
    </message>
    <message>
        <source>Product Code / Barcode</source>
        <translation>كود المنتج / الباركود</translation>
    </message>
    <message>
        <source>Selling Price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>التصنيف</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>العلامة التجارية</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
    <message>
        <source>Tax Rate (%)</source>
        <translation>نسبة الضريبة (%)</translation>
    </message>
    <message>
        <source>Discount Amount</source>
        <translation>مبلغ الخصم</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>تاريخ الانتهاء</translation>
    </message>
</context>
<context>
    <name>ProductGridView</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>Product Name (Arabic)</source>
        <translation>اسم المنتج (عربي)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>No Expiry</source>
        <translation>بدون تاريخ انتهاء</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
</context>
<context>
    <name>ProductImportController</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Must be a valid number (&gt;= 0)</source>
        <translation>يجب أن يكون رقماً صالحاً (&gt;= 0)</translation>
    </message>
    <message>
        <source>Must be &apos;flat&apos; or &apos;percent&apos;</source>
        <translation>يجب أن يكون &apos;flat&apos; أو &apos;percent&apos;</translation>
    </message>
</context>
<context>
    <name>ProductImportScreen</name>
    <message>
        <source>Import Products</source>
        <translation>استيراد المنتجات</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>القالب</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Choose CSV File</source>
        <translation>اختر ملف CSV</translation>
    </message>
    <message>
        <source>File Selected</source>
        <translation>تم اختيار الملف</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>جاري الاستيراد...</translation>
    </message>
    <message>
        <source>Import Result</source>
        <translation>نتيجة الاستيراد</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>تم الاستيراد</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>أخطاء</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>صف</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>الحقل</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>column</comment>
        <translation>الخطأ</translation>
    </message>
</context>
<context>
    <name>ProductListController</name>
    <message>
        <source>Delete</source>
        <comment>dialog title</comment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this product?</source>
        <translation>هل أنت متأكد من حذف هذا المنتج؟</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>ProductListScreen</name>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Product deleted</source>
        <translation>تم حذف المنتج</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Scan Barcode</source>
        <translation>مسح الباركود</translation>
    </message>
    <message>
        <source>More</source>
        <translation>المزيد</translation>
    </message>
    <message>
        <source>Quick Add</source>
        <translation>إضافة سريعة</translation>
    </message>
    <message>
        <source>Quick Product Entry</source>
        <translation>إدخال المنتجات السريع</translation>
    </message>
    <message>
        <source>Quick Edit Product</source>
        <translation>تعديل منتج سريع</translation>
    </message>
    <message>
        <source>Export Products</source>
        <translation>تصدير المنتجات</translation>
    </message>
    <message>
        <source>Import Products</source>
        <translation>استيراد المنتجات</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>ترتيب حسب</translation>
    </message>
    <message>
        <source>Name (A-Z)</source>
        <translation>الاسم (أ-ي)</translation>
    </message>
    <message>
        <source>Price (Lowest)</source>
        <translation>السعر (الأقل)</translation>
    </message>
    <message>
        <source>Price (Highest)</source>
        <translation>السعر (الأعلى)</translation>
    </message>
    <message>
        <source>Newest</source>
        <translation>الأحدث</translation>
    </message>
    <message>
        <source>No products found</source>
        <translation>لا توجد منتجات</translation>
    </message>
    <message>
        <source>Add Product</source>
        <translation>إضافة منتج</translation>
    </message>
    <message>
        <source>All</source>
        <comment>category chip</comment>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Retry</source>
        <comment>a failed read</comment>
        <translation>إعادة المحاولة</translation>
    </message>
</context>
<context>
    <name>ProductListTile</name>
    <message>
        <source>Out of Stock</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>Low Stock</source>
        <translation>مخزون منخفض</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>منتهي الصلاحية</translation>
    </message>
    <message>
        <source>days left</source>
        <translation>يوم متبقي</translation>
    </message>
</context>
<context>
    <name>ProfitLossScreen</name>
    <message>
        <source>Profit &amp; Loss</source>
        <translation>قائمة الأرباح والخسائر</translation>
    </message>
    <message>
        <source>Revenue</source>
        <translation>الإيرادات</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>المصروفات</translation>
    </message>
    <message>
        <source>Net Profit</source>
        <translation>صافي الربح</translation>
    </message>
    <message>
        <source>Net Loss</source>
        <translation>صافي الخسارة</translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>Total Expenses</source>
        <translation>إجمالي المصروفات</translation>
    </message>
</context>
<context>
    <name>PullPhase</name>
    <message>
        <source>Connection lost during master data sync</source>
        <translation>انقطع الاتصال أثناء مزامنة البيانات الأساسية</translation>
    </message>
    <message>
        <source>Connection lost during contacts/accounts sync</source>
        <translation>انقطع الاتصال أثناء مزامنة جهات الاتصال/الحسابات</translation>
    </message>
    <message>
        <source>Connection lost during products sync</source>
        <translation>انقطع الاتصال أثناء مزامنة المنتجات</translation>
    </message>
    <message>
        <source>Connection lost during orders sync</source>
        <translation>انقطع الاتصال أثناء مزامنة الطلبات</translation>
    </message>
    <message>
        <source>Connection lost during GRN sync</source>
        <translation>انقطع الاتصال أثناء مزامنة إشعارات استلام البضائع</translation>
    </message>
    <message>
        <source>Connection lost during returns/vouchers sync</source>
        <translation>انقطع الاتصال أثناء مزامنة المرتجعات/السندات</translation>
    </message>
    <message>
        <source>Master data</source>
        <translation>البيانات الأساسية</translation>
    </message>
    <message>
        <source>Contacts and accounts</source>
        <translation>جهات الاتصال والحسابات</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Goods received</source>
        <translation>البضائع المستلمة</translation>
    </message>
    <message>
        <source>Returns and vouchers</source>
        <translation>المرتجعات والسندات</translation>
    </message>
</context>
<context>
    <name>PurchaseInvoiceController</name>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Cash account balance cannot go negative</source>
        <translation>لا يمكن أن يكون رصيد حساب النقدية سالباً</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Are you sure you want to create this purchase invoice? This will increase stock quantities and create accounting entries.</source>
        <translation>هل أنت متأكد من إنشاء فاتورة المشتريات هذه؟ سيتم زيادة كميات المخزون وإنشاء قيود محاسبية.</translation>
    </message>
</context>
<context>
    <name>PurchaseInvoiceListScreen</name>
    <message>
        <source>Purchase Invoices</source>
        <translation>فواتير المشتريات</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Purchase Orders</source>
        <translation>أوامر الشراء</translation>
    </message>
</context>
<context>
    <name>PurchaseInvoiceScreen</name>
    <message>
        <source>Purchase invoice created successfully</source>
        <translation>تم إنشاء فاتورة المشتريات بنجاح</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Retry</source>
        <comment>a failed read</comment>
        <translation>إعادة المحاولة</translation>
    </message>
</context>
<context>
    <name>PurchaseLedgerFacts</name>
    <message>
        <source>Overpaid</source>
        <translation>مدفوع بزيادة</translation>
    </message>
</context>
<context>
    <name>PurchaseListScreen</name>
    <message>
        <source>Purchase</source>
        <translation>المشتريات</translation>
    </message>
    <message>
        <source>Purchase Orders</source>
        <translation>أوامر الشراء</translation>
    </message>
    <message>
        <source>Purchase Invoices</source>
        <translation>فواتير المشتريات</translation>
    </message>
    <message>
        <source>Supplier Payments</source>
        <translation>دفعات الموردين</translation>
    </message>
    <message>
        <source>Supplier Dues Report</source>
        <translation>تقرير مستحقات الموردين</translation>
    </message>
    <message>
        <source>View outstanding balances for all suppliers</source>
        <translation>عرض الأرصدة المستحقة لجميع الموردين</translation>
    </message>
</context>
<context>
    <name>PurchaseOrderDetail</name>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Create Invoice</source>
        <translation>إنشاء فاتورة</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>PurchaseOrderDetailScreen</name>
    <message>
        <source>Purchase Order Detail</source>
        <translation>تفاصيل أمر الشراء</translation>
    </message>
    <message>
        <source>No purchase orders found</source>
        <translation>لا توجد أوامر شراء</translation>
    </message>
    <message>
        <source>PO Number</source>
        <translation>رقم أمر الشراء</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Expected Delivery Date</source>
        <translation>تاريخ التسليم المتوقع</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>عناصر الطلب</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
</context>
<context>
    <name>PurchaseOrderForm</name>
    <message>
        <source>Select Supplier</source>
        <translation>اختر مورد</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>إضافة عنصر</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Product not found</source>
        <translation>المنتج غير موجود</translation>
    </message>
</context>
<context>
    <name>PurchaseOrderFormScreen</name>
    <message>
        <source>Edit Purchase Order</source>
        <translation>تعديل أمر الشراء</translation>
    </message>
    <message>
        <source>New Purchase Order</source>
        <translation>أمر شراء جديد</translation>
    </message>
    <message>
        <source>Purchase order saved successfully</source>
        <translation>تم حفظ أمر الشراء بنجاح</translation>
    </message>
    <message>
        <source>Scan Barcode</source>
        <translation>مسح الباركود</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Select Supplier</source>
        <translation>اختر مورد</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Expected Delivery Date</source>
        <translation>تاريخ التسليم المتوقع</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>عناصر الطلب</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>إضافة عنصر</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>PurchaseOrderListScreen</name>
    <message>
        <source>Purchase Orders</source>
        <translation>أوامر الشراء</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>No purchase orders found</source>
        <translation>لا توجد أوامر شراء</translation>
    </message>
    <message>
        <source>New Purchase Order</source>
        <translation>أمر شراء جديد</translation>
    </message>
</context>
<context>
    <name>PurchaseReturnDetailScreen</name>
    <message>
        <source>Purchase Returns</source>
        <translation>مرتجعات المشتريات</translation>
    </message>
</context>
<context>
    <name>PurchaseReturnListScreen</name>
    <message>
        <source>Purchase Returns</source>
        <translation>مرتجعات المشتريات</translation>
    </message>
    <message>
        <source>No purchase returns found</source>
        <translation>لا توجد مرتجعات مشتريات</translation>
    </message>
    <message>
        <source>Create Purchase Return</source>
        <translation>إنشاء مرتجع مشتريات</translation>
    </message>
</context>
<context>
    <name>PurchasedGoodsScreen</name>
    <message>
        <source>Purchased Goods</source>
        <translation>البضاعة المشتراة</translation>
    </message>
    <message>
        <source>Total Value</source>
        <translation>إجمالي القيمة</translation>
    </message>
    <message>
        <source>No purchased goods found</source>
        <translation>لا توجد مشتريات</translation>
    </message>
    <message>
        <source>Open Invoice</source>
        <translation>فتح الفاتورة</translation>
    </message>
    <message>
        <source>Edit Line</source>
        <translation>تعديل السطر</translation>
    </message>
    <message>
        <source>Invoice approved — cannot edit</source>
        <translation>الفاتورة معتمدة — لا يمكن التعديل</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>مسودة</translation>
    </message>
    <message>
        <source>Approved</source>
        <translation>معتمدة</translation>
    </message>
</context>
<context>
    <name>QuickActions</name>
    <message>
        <source>Quick Actions</source>
        <translation>إجراءات سريعة</translation>
    </message>
    <message>
        <source>New Sale</source>
        <translation>بيع جديد</translation>
    </message>
    <message>
        <source>Quick Receipt</source>
        <translation>سند قبض سريع</translation>
    </message>
    <message>
        <source>Quick Payment</source>
        <translation>سند صرف سريع</translation>
    </message>
    <message>
        <source>New Voucher</source>
        <translation>قيد جديد</translation>
    </message>
</context>
<context>
    <name>QuickAddProductSheet</name>
    <message>
        <source>Quick Add Product</source>
        <translation>إضافة منتج سريعة</translation>
    </message>
    <message>
        <source>Product created successfully</source>
        <translation>تم إنشاء المنتج بنجاح</translation>
    </message>
    <message>
        <source>Add Product</source>
        <translation>إضافة منتج</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Product Name (Arabic)</source>
        <translation>اسم المنتج (عربي)</translation>
    </message>
    <message>
        <source>Selling Price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>Product Code / Barcode</source>
        <translation>كود المنتج / الباركود</translation>
    </message>
</context>
<context>
    <name>QuickCreateRegisterDialog</name>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>التصنيف</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>العلامة التجارية</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Arabic Name</source>
        <translation>الاسم بالعربية</translation>
    </message>
</context>
<context>
    <name>QuickEditGrid</name>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No rows to save</source>
        <translation>لا توجد صفوف للحفظ</translation>
    </message>
    <message>
        <source>%1 products updated</source>
        <translation>تم تحديث %1 منتج</translation>
    </message>
</context>
<context>
    <name>QuickEditProductSheet</name>
    <message>
        <source>Quick Edit Product</source>
        <translation>تعديل منتج سريع</translation>
    </message>
    <message>
        <source>Product saved successfully</source>
        <translation>تم حفظ المنتج بنجاح</translation>
    </message>
    <message>
        <source>Selling Price</source>
        <translation>سعر البيع</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Stock Quantity</source>
        <translation>الكمية في المخزون</translation>
    </message>
    <message>
        <source>Tax Rate (%)</source>
        <translation>نسبة الضريبة (%)</translation>
    </message>
</context>
<context>
    <name>QuickEntryGrid</name>
    <message>
        <source>No rows to save</source>
        <translation>لا توجد صفوف للحفظ</translation>
    </message>
    <message>
        <source>%1 products created</source>
        <translation>تم إنشاء %1 منتج</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>%1 skipped without a name or price</source>
        <translation>تم تخطي %1 بلا اسم أو سعر</translation>
    </message>
</context>
<context>
    <name>QuickProductEditScreen</name>
    <message>
        <source>Quick Edit Product</source>
        <translation>تعديل منتج سريع</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>الأعمدة</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>حفظ التغييرات</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>التصنيف</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>In Stock</source>
        <translation>متوفر</translation>
    </message>
    <message>
        <source>Low Stock</source>
        <translation>مخزون منخفض</translation>
    </message>
    <message>
        <source>Out of Stock</source>
        <translation>غير متوفر</translation>
    </message>
    <message>
        <source>Load Products</source>
        <translation>تحميل المنتجات</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>products</source>
        <translation>منتج</translation>
    </message>
    <message>
        <source> modified</source>
        <translation> معدل</translation>
    </message>
</context>
<context>
    <name>QuickProductEntryScreen</name>
    <message>
        <source>Quick Product Entry</source>
        <translation>إدخال المنتجات السريع</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>الأعمدة</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>حفظ الكل</translation>
    </message>
    <message>
        <source>Invoice Type</source>
        <translation>نوع الفاتورة</translation>
    </message>
    <message>
        <source>Opening Inventory</source>
        <translation>مخزون افتتاحي</translation>
    </message>
    <message>
        <source>Purchase Invoice</source>
        <translation>فاتورة مشتريات</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>إضافة صف</translation>
    </message>
</context>
<context>
    <name>QuickVoucherController</name>
    <message>
        <source>None</source>
        <comment>no contact</comment>
        <translation>بدون</translation>
    </message>
    <message>
        <source>Amount must be greater than 0</source>
        <translation>المبلغ يجب أن يكون أكبر من صفر</translation>
    </message>
</context>
<context>
    <name>QuickVoucherForm</name>
    <message>
        <source>Voucher saved successfully</source>
        <translation>تم حفظ القيد بنجاح</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>QuickVoucherKind</name>
    <message>
        <source>Quick Receipt</source>
        <translation>سند قبض سريع</translation>
    </message>
    <message>
        <source>Deposit Into</source>
        <translation>إيداع في</translation>
    </message>
    <message>
        <source>Received From</source>
        <translation>مستلم من</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>عميل</translation>
    </message>
    <message>
        <source>Select Customer</source>
        <translation>اختر عميل</translation>
    </message>
    <message>
        <source>No customers found</source>
        <translation>لا يوجد عملاء</translation>
    </message>
    <message>
        <source>Quick Payment</source>
        <translation>سند صرف سريع</translation>
    </message>
    <message>
        <source>Pay From</source>
        <translation>الدفع من</translation>
    </message>
    <message>
        <source>Pay To / For</source>
        <translation>الدفع إلى / لأجل</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Select Supplier</source>
        <translation>اختر مورد</translation>
    </message>
    <message>
        <source>No suppliers found</source>
        <translation>لا يوجد موردون</translation>
    </message>
</context>
<context>
    <name>RecentOrdersList</name>
    <message>
        <source>Recent Orders</source>
        <translation>أحدث الطلبات</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>عرض الكل</translation>
    </message>
    <message>
        <source>No recent orders</source>
        <translation>لا توجد طلبات حديثة</translation>
    </message>
</context>
<context>
    <name>RefundController</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Refund</source>
        <translation>استرجاع</translation>
    </message>
    <message>
        <source>Are you sure you want to process this refund? This action cannot be undone.</source>
        <translation>هل أنت متأكد من معالجة هذا الاسترجاع؟ لا يمكن التراجع عن هذا الإجراء.</translation>
    </message>
    <message>
        <source>Refund Amount</source>
        <translation>مبلغ الاسترجاع</translation>
    </message>
    <message>
        <source>Process Refund</source>
        <translation>معالجة الاسترجاع</translation>
    </message>
    <message>
        <source>Refund processed successfully</source>
        <translation>تم معالجة الاسترجاع بنجاح</translation>
    </message>
</context>
<context>
    <name>RefundScreen</name>
    <message>
        <source>Refund Order</source>
        <translation>استرجاع طلب</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Cannot refund a cancelled order</source>
        <translation>لا يمكن استرجاع طلب ملغي</translation>
    </message>
    <message>
        <source>This order has already been fully refunded</source>
        <translation>تم استرجاع هذا الطلب بالكامل</translation>
    </message>
    <message>
        <source>No orders found</source>
        <translation>لا توجد طلبات</translation>
    </message>
    <message>
        <source>Order Details</source>
        <translation>تفاصيل الطلب</translation>
    </message>
    <message>
        <source>Order #</source>
        <translation>طلب ⁦#</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Select items to refund</source>
        <translation>اختر العناصر للاسترجاع</translation>
    </message>
    <message>
        <source>Refund Reason</source>
        <translation>سبب الاسترجاع</translation>
    </message>
    <message>
        <source>Customer Request</source>
        <translation>طلب العميل</translation>
    </message>
    <message>
        <source>Defective</source>
        <translation>منتج معيب</translation>
    </message>
    <message>
        <source>Wrong Item</source>
        <translation>منتج خاطئ</translation>
    </message>
    <message>
        <source>Price Error</source>
        <translation>خطأ في السعر</translation>
    </message>
    <message>
        <source>Other</source>
        <comment>refund reason</comment>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>Refund Note (optional)</source>
        <translation>ملاحظة الاسترجاع (اختياري)</translation>
    </message>
    <message>
        <source>Refund Summary</source>
        <translation>ملخص الاسترجاع</translation>
    </message>
    <message>
        <source>Refund Items</source>
        <translation>عناصر الاسترجاع</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Refund Amount</source>
        <translation>مبلغ الاسترجاع</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>جاري المعالجة...</translation>
    </message>
    <message>
        <source>Process Refund</source>
        <translation>معالجة الاسترجاع</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>إنقاص</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>زيادة</translation>
    </message>
</context>
<context>
    <name>RefusalBox</name>
    <message>
        <source>Withdraw the deletion? It stays as the server holds it.</source>
        <translation>سحب الحذف؟ يبقى كما هو لدى الخادم.</translation>
    </message>
    <message>
        <source>Withdraw this change? The record was deleted on the server, so it is removed from this device.</source>
        <translation>سحب هذا التغيير؟ حُذف السجل على الخادم، لذا يُزال من هذا الجهاز.</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>سحب التغيير</translation>
    </message>
    <message>
        <source>Withdraw this change? The document goes back to the server&apos;s copy, or, if the server never received it, is removed from this device.</source>
        <translation>سحب هذا التغيير؟ يعود المستند إلى نسخة الخادم، أو يُحذف من هذا الجهاز إن لم يستلمه الخادم.</translation>
    </message>
    <message>
        <source>Send Again</source>
        <translation>إرسال مجدداً</translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>This subdomain is already taken</source>
        <translation>هذا النطاق الفرعي مأخوذ بالفعل</translation>
    </message>
    <message>
        <source>Only lowercase letters, numbers and hyphens allowed</source>
        <translation>يُسمح فقط بالأحرف الصغيرة والأرقام والشرطات</translation>
    </message>
    <message>
        <source>Registration successful!</source>
        <translation>تم التسجيل بنجاح!</translation>
    </message>
    <message>
        <source>Business Information</source>
        <translation>معلومات النشاط</translation>
    </message>
    <message>
        <source>Account Information</source>
        <translation>معلومات الحساب</translation>
    </message>
    <message>
        <source>Create Your Account</source>
        <translation>أنشئ حسابك</translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation>اسم النشاط التجاري</translation>
    </message>
    <message>
        <source>Subdomain</source>
        <translation>النطاق الفرعي</translation>
    </message>
    <message>
        <source>e.g. my-store (letters, numbers, hyphens)</source>
        <translation>مثال: متجري (أحرف إنجليزية صغيرة، أرقام، شرطات)</translation>
    </message>
    <message>
        <source>Your store URL</source>
        <translation>رابط متجرك</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Full Name</source>
        <translation>الاسم الكامل</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>إظهار كلمة المرور</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>إخفاء كلمة المرور</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>تأكيد كلمة المرور</translation>
    </message>
    <message>
        <source>Passwords do not match</source>
        <translation>كلمات المرور غير متطابقة</translation>
    </message>
    <message>
        <source>I agree to the Terms of Service</source>
        <translation>أوافق على شروط الخدمة</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>إنشاء حساب</translation>
    </message>
</context>
<context>
    <name>ReportAppBar</name>
    <message>
        <source>As of Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>نطاق التاريخ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Refresh Data</source>
        <translation>تحديث البيانات</translation>
    </message>
</context>
<context>
    <name>ReportDateRange</name>
    <message>
        <source>From: %1  To: %2</source>
        <translation>من: %1  إلى: %2</translation>
    </message>
    <message>
        <source>As of: %1</source>
        <translation>بتاريخ: %1</translation>
    </message>
    <message>
        <source>The end date cannot be before the start date.</source>
        <translation>لا يمكن أن يكون تاريخ النهاية قبل تاريخ البداية.</translation>
    </message>
    <message>
        <source>Opening balances and entries before %1 are brought forward</source>
        <translation>الأرصدة الافتتاحية والقيود قبل %1 مرحّلة</translation>
    </message>
    <message>
        <source>Opening balances are brought forward</source>
        <translation>الأرصدة الافتتاحية مرحّلة</translation>
    </message>
</context>
<context>
    <name>ReportFrameView</name>
    <message>
        <source>Refreshing</source>
        <translation>جارٍ التحديث</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
</context>
<context>
    <name>ReportSection</name>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
</context>
<context>
    <name>ReportsScreen</name>
    <message>
        <source>Reports</source>
        <translation>التقارير</translation>
    </message>
    <message>
        <source>Trial Balance</source>
        <translation>ميزان المراجعة</translation>
    </message>
    <message>
        <source>Verify that total debits equal total credits across all accounts.</source>
        <translation>التحقق من تساوي إجمالي المدين مع إجمالي الدائن لجميع الحسابات.</translation>
    </message>
    <message>
        <source>Profit &amp; Loss</source>
        <translation>قائمة الأرباح والخسائر</translation>
    </message>
    <message>
        <source>Revenue, expenses, and net profit for a period.</source>
        <translation>الإيرادات والمصروفات وصافي الربح لفترة محددة.</translation>
    </message>
    <message>
        <source>Balance Sheet</source>
        <translation>الميزانية العمومية</translation>
    </message>
    <message>
        <source>Assets, liabilities, and equity at a point in time.</source>
        <translation>الأصول والالتزامات وحقوق الملكية في تاريخ محدد.</translation>
    </message>
    <message>
        <source>Aging Report</source>
        <translation>تقرير أعمار الديون</translation>
    </message>
    <message>
        <source>Outstanding receivables and payables by age bucket.</source>
        <translation>المستحقات مقسمة حسب الفترة الزمنية.</translation>
    </message>
    <message>
        <source>Daily Sales</source>
        <translation>المبيعات اليومية</translation>
    </message>
    <message>
        <source>Sales summary grouped by day with payment breakdown.</source>
        <translation>ملخص المبيعات مقسم حسب اليوم مع تفاصيل طرق الدفع.</translation>
    </message>
    <message>
        <source>Inventory Report</source>
        <translation>تقرير المخزون</translation>
    </message>
    <message>
        <source>View current stock levels filtered by status.</source>
        <translation>عرض مستويات المخزون مصنفة حسب الحالة.</translation>
    </message>
    <message>
        <source>Sales Performance</source>
        <translation>أداء المبيعات</translation>
    </message>
    <message>
        <source>Top and least selling products for a date range.</source>
        <translation>المنتجات الأكثر والأقل مبيعاً لفترة محددة.</translation>
    </message>
    <message>
        <source>Purchased Goods</source>
        <translation>البضاعة المشتراة</translation>
    </message>
    <message>
        <source>All purchased line items with invoice status and edit actions.</source>
        <translation>جميع سطور المشتريات مع حالة الفاتورة وإجراءات التعديل.</translation>
    </message>
    <message>
        <source>Sold Goods</source>
        <translation>البضاعة المباعة</translation>
    </message>
    <message>
        <source>All sold line items with order status and quantity edit.</source>
        <translation>جميع سطور المبيعات مع حالة الطلب وتعديل الكمية.</translation>
    </message>
</context>
<context>
    <name>ReturnDetailPage</name>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Return Date</source>
        <translation>تاريخ المرتجع</translation>
    </message>
    <message>
        <source>Refund Method</source>
        <translation>طريقة الاسترداد</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Return Items</source>
        <translation>عناصر المرتجع</translation>
    </message>
</context>
<context>
    <name>ReturnForm</name>
    <message>
        <source>Return approved successfully</source>
        <translation>تم اعتماد المرتجع بنجاح</translation>
    </message>
    <message>
        <source>Return created successfully</source>
        <translation>تم إنشاء المرتجع بنجاح</translation>
    </message>
</context>
<context>
    <name>RefundMethods</name>
    <message>
        <source>Cash</source>
        <translation>نقدي</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>بنكي</translation>
    </message>
    <message>
        <source>Receivable</source>
        <translation>ذمة</translation>
    </message>
</context>
<context>
    <name>ReturnFormPage</name>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>عميل</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>مورد</translation>
    </message>
    <message>
        <source>Return Date</source>
        <translation>تاريخ المرتجع</translation>
    </message>
    <message>
        <source>Load from Order</source>
        <translation>تحميل من طلب</translation>
    </message>
    <message>
        <source>Refund Method</source>
        <translation>طريقة الاسترداد</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Return Items</source>
        <translation>عناصر المرتجع</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>إضافة عنصر</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Approve Return</source>
        <translation>اعتماد المرتجع</translation>
    </message>
    <message>
        <source>No customers found</source>
        <translation>لا يوجد عملاء</translation>
    </message>
</context>
<context>
    <name>ReturnLineCard</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>ReturnOrderPicker</name>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
</context>
<context>
    <name>ReturnOrderPickerSheet</name>
    <message>
        <source>Load from Order</source>
        <translation>تحميل من طلب</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
</context>
<context>
    <name>ReturnProductPicker</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>ReturnProductPickerSheet</name>
    <message>
        <source>Add Item</source>
        <translation>إضافة عنصر</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>No products found</source>
        <translation>لا توجد منتجات</translation>
    </message>
    <message>
        <source>In Stock</source>
        <translation>متوفر</translation>
    </message>
</context>
<context>
    <name>ReturnQuantityDialog</name>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
</context>
<context>
    <name>ReturnTotalCard</name>
    <message>
        <source>Return Total</source>
        <translation>إجمالي المرتجع</translation>
    </message>
</context>
<context>
    <name>SalaryCard</name>
    <message>
        <source>Weekly</source>
        <translation>أسبوعي</translation>
    </message>
    <message>
        <source>Bi-weekly</source>
        <translation>نصف شهري</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>شهري</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>خيارات أخرى</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Base Salary</source>
        <translation>الراتب الأساسي</translation>
    </message>
    <message>
        <source>Allowances</source>
        <translation>البدلات</translation>
    </message>
    <message>
        <source>Deductions</source>
        <translation>الاستقطاعات</translation>
    </message>
    <message>
        <source>Net Salary</source>
        <translation>صافي الراتب</translation>
    </message>
</context>
<context>
    <name>SalaryConfigScreen</name>
    <message>
        <source>Employee Salaries</source>
        <translation>رواتب الموظفين</translation>
    </message>
    <message>
        <source>Salary configuration deleted</source>
        <translation>تم حذف إعداد الراتب</translation>
    </message>
    <message>
        <source>No salary configurations found</source>
        <translation>لا توجد إعدادات رواتب</translation>
    </message>
    <message>
        <source>Add Salary</source>
        <translation>إضافة راتب</translation>
    </message>
</context>
<context>
    <name>SalaryFormController</name>
    <message>
        <source>Salary configuration already exists for this employee</source>
        <translation>يوجد إعداد راتب مسبق لهذا الموظف</translation>
    </message>
</context>
<context>
    <name>SalaryFormSheet</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Must be a valid number (&gt;= 0)</source>
        <translation>يجب أن يكون رقماً صالحاً (&gt;= 0)</translation>
    </message>
    <message>
        <source>Add Salary</source>
        <translation>إضافة راتب</translation>
    </message>
    <message>
        <source>Edit Salary</source>
        <translation>تعديل الراتب</translation>
    </message>
    <message>
        <source>Salary configuration saved successfully</source>
        <translation>تم حفظ إعداد الراتب بنجاح</translation>
    </message>
    <message>
        <source>No employees found</source>
        <translation>لا يوجد موظفون</translation>
    </message>
    <message>
        <source>Select Employee</source>
        <translation>اختر موظف</translation>
    </message>
    <message>
        <source>Base Salary</source>
        <translation>الراتب الأساسي</translation>
    </message>
    <message>
        <source>Allowances</source>
        <translation>البدلات</translation>
    </message>
    <message>
        <source>Deductions</source>
        <translation>الاستقطاعات</translation>
    </message>
    <message>
        <source>Payment Frequency</source>
        <translation>دورة الدفع</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>شهري</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>أسبوعي</translation>
    </message>
    <message>
        <source>Bi-weekly</source>
        <translation>نصف شهري</translation>
    </message>
</context>
<context>
    <name>SalaryListController</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this salary configuration?</source>
        <translation>هل أنت متأكد من حذف إعداد الراتب هذا؟</translation>
    </message>
</context>
<context>
    <name>SalePrintout</name>
    <message>
        <source>The cash drawer did not open</source>
        <translation>لم يُفتح درج النقود</translation>
    </message>
    <message>
        <source>Receipt printed successfully</source>
        <translation>تمت طباعة الإيصال بنجاح</translation>
    </message>
</context>
<context>
    <name>SalesPerformanceScreen</name>
    <message>
        <source>Sales Performance</source>
        <translation>أداء المبيعات</translation>
    </message>
    <message>
        <source>Best Selling</source>
        <translation>الأكثر مبيعاً</translation>
    </message>
    <message>
        <source>Least Selling</source>
        <translation>الأقل مبيعاً</translation>
    </message>
    <message>
        <source>No sales data found</source>
        <translation>لا توجد بيانات مبيعات</translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>Total Units</source>
        <translation>إجمالي الوحدات</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
</context>
<context>
    <name>SalesReturnDetailScreen</name>
    <message>
        <source>Sales Returns</source>
        <translation>مرتجعات المبيعات</translation>
    </message>
</context>
<context>
    <name>SalesReturnListScreen</name>
    <message>
        <source>Sales Returns</source>
        <translation>مرتجعات المبيعات</translation>
    </message>
    <message>
        <source>No sales returns found</source>
        <translation>لا توجد مرتجعات مبيعات</translation>
    </message>
    <message>
        <source>Create Sales Return</source>
        <translation>إنشاء مرتجع مبيعات</translation>
    </message>
</context>
<context>
    <name>SalesTrendChart</name>
    <message>
        <source>Sales Trend</source>
        <translation>اتجاه المبيعات</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>يوم</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>أسبوع</translation>
    </message>
    <message>
        <source>vs last period</source>
        <translation>مقارنة بالفترة السابقة</translation>
    </message>
    <message>
        <source>vs yesterday</source>
        <translation>مقارنة بالأمس</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>أمس</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>No sales data for this period</source>
        <translation>لا توجد بيانات مبيعات لهذه الفترة</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
</context>
<context>
    <name>ScaleLabelFields</name>
    <message>
        <source>Weight Prefixes</source>
        <translation>بادئات الوزن</translation>
    </message>
    <message>
        <source>Price Prefixes</source>
        <translation>بادئات السعر</translation>
    </message>
    <message>
        <source>Item Digits</source>
        <translation>أرقام الصنف</translation>
    </message>
    <message>
        <source>Weight Decimals</source>
        <translation>منازل الوزن العشرية</translation>
    </message>
    <message>
        <source>Price Decimals</source>
        <translation>منازل السعر العشرية</translation>
    </message>
</context>
<context>
    <name>ScaleLabelSettings</name>
    <message>
        <source>Two-digit prefixes, parted by commas</source>
        <translation>بادئات من رقمين تفصل بينها فواصل</translation>
    </message>
    <message>
        <source>%1 carries a weight or a price, not both</source>
        <translation>%1 تحمل وزنًا أو سعرًا لا كليهما</translation>
    </message>
</context>
<context>
    <name>ScannerScreen</name>
    <message>
        <source>Barcode Scanner</source>
        <translation>ماسح الباركود</translation>
    </message>
    <message>
        <source>Point the camera at a barcode</source>
        <translation>وجّه الكاميرا نحو الباركود</translation>
    </message>
</context>
<context>
    <name>SearchTitleBar</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>ServerReports</name>
    <message>
        <source>Quantity must be &gt; 0</source>
        <translation>يجب أن تكون الكمية أكبر من صفر</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>POS</source>
        <translation>نقطة بيع</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>طلب</translation>
    </message>
    <message>
        <source>Current qty: </source>
        <translation>الكمية الحالية: </translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Qty: </source>
        <translation>الكمية: </translation>
    </message>
    <message>
        <source>  Price: </source>
        <translation>  السعر: </translation>
    </message>
    <message>
        <source>Price must be &gt;= 0</source>
        <translation>يجب أن يكون السعر أكبر من أو يساوي صفر</translation>
    </message>
    <message>
        <source> units • </source>
        <translation> وحدة • </translation>
    </message>
    <message>
        <source> orders</source>
        <translation> طلب</translation>
    </message>
</context>
<context>
    <name>ServiceItemFormController</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this service item?</source>
        <translation>هل أنت متأكد من حذف هذه الخدمة؟</translation>
    </message>
    <message>
        <source>Service item not found</source>
        <translation>الخدمة غير موجودة</translation>
    </message>
</context>
<context>
    <name>ServiceItemListScreen</name>
    <message>
        <source>Service Items</source>
        <translation>عناصر الخدمة</translation>
    </message>
    <message>
        <source>No service items found</source>
        <translation>لا توجد عناصر خدمة</translation>
    </message>
    <message>
        <source>Add Service Item</source>
        <translation>إضافة خدمة</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Cash Over and Short</source>
        <translation>العجز والزيادة في النقدية</translation>
    </message>
    <message>
        <source>Require a shift to sell</source>
        <translation>اشتراط وردية للبيع</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>هل أنت متأكد من تسجيل الخروج؟</translation>
    </message>
    <message>
        <source>Clear</source>
        <comment>failed sync items</comment>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>الحساب</translation>
    </message>
    <message>
        <source>Tenant Domain</source>
        <translation>اسم النطاق</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation>اختر اللغة</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>السمة</translation>
    </message>
    <message>
        <source>System theme</source>
        <translation>سمة النظام</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>السمة الفاتحة</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>المظهر الداكن</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>المزامنة</translation>
    </message>
    <message>
        <source>Last Sync</source>
        <translation>آخر مزامنة</translation>
    </message>
    <message>
        <source>Never synced</source>
        <translation>لم تتم المزامنة بعد</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>مزامنة الآن</translation>
    </message>
    <message>
        <source>Pending Sync</source>
        <translation>بانتظار المزامنة</translation>
    </message>
    <message>
        <source> pending</source>
        <translation> بانتظار المزامنة</translation>
    </message>
    <message>
        <source>Retry</source>
        <comment>failed sync items</comment>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Auto Sync</source>
        <translation>مزامنة تلقائية</translation>
    </message>
    <message>
        <source>Sync automatically every 60 seconds</source>
        <translation>مزامنة تلقائية كل 60 ثانية</translation>
    </message>
    <message>
        <source>Sync Log</source>
        <translation>سجل المزامنة</translation>
    </message>
    <message>
        <source>Stock Settings</source>
        <translation>إعدادات المخزون</translation>
    </message>
    <message>
        <source>Low Stock Threshold</source>
        <translation>حد المخزون المنخفض</translation>
    </message>
    <message>
        <source>Products with quantity at or below this threshold will be flagged as low stock.</source>
        <translation>المنتجات التي تكون كميتها مساوية أو أقل من هذا الحد ستُعلّم كمخزون منخفض.</translation>
    </message>
    <message>
        <source>Decrease threshold</source>
        <translation>إنقاص الحد</translation>
    </message>
    <message>
        <source>Increase threshold</source>
        <translation>زيادة الحد</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>الطابعة</translation>
    </message>
    <message>
        <source>Printer Type</source>
        <translation>نوع الطابعة</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>بلوتوث</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>شبكة</translation>
    </message>
    <message>
        <source>Auto Print After Sale</source>
        <translation>طباعة تلقائية بعد البيع</translation>
    </message>
    <message>
        <source>Automatically print receipt after completing a sale</source>
        <translation>طباعة الإيصال تلقائياً بعد إتمام عملية البيع</translation>
    </message>
    <message>
        <source>Printer Status</source>
        <translation>حالة الطابعة</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول التطبيق</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>الإصدار</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>رقم البناء</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>الدعم</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>زيارة الموقع</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>شروط الخدمة</translation>
    </message>
    <message>
        <source>No keyring service: the sign-in is kept in a file of the app&apos;s settings folder that only you can read</source>
        <translation>لا توجد خدمة حلقة مفاتيح: يُحفظ تسجيل الدخول في ملف داخل مجلد إعدادات التطبيق لا يقرؤه غيرك</translation>
    </message>
    <message>
        <source>Barcode Scanner</source>
        <translation>ماسح الباركود</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>الكاميرا</translation>
    </message>
    <message>
        <source>No camera</source>
        <translation>لا توجد كاميرا</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>المنفذ التسلسلي</translation>
    </message>
    <message>
        <source>Scale Labels</source>
        <translation>ملصقات الميزان</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>الإيصال</translation>
    </message>
    <message>
        <source>Shop Name</source>
        <translation>اسم المتجر</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Tax Number</source>
        <translation>الرقم الضريبي</translation>
    </message>
    <message>
        <source>Receipt Footer</source>
        <translation>تذييل الإيصال</translation>
    </message>
    <message>
        <source>Receipt Language</source>
        <translation>لغة الإيصال</translation>
    </message>
    <message>
        <source>Screen&apos;s Language</source>
        <translation>لغة الشاشة</translation>
    </message>
</context>
<context>
    <name>ShellDestinations</name>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>الحسابات</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>التصنيفات</translation>
    </message>
    <message>
        <source>Brands</source>
        <translation>العلامات التجارية</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>الوحدات</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>جهات الاتصال</translation>
    </message>
    <message>
        <source>Vouchers</source>
        <translation>القيود</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>المشتريات</translation>
    </message>
    <message>
        <source>Sales Returns</source>
        <translation>مرتجعات المبيعات</translation>
    </message>
    <message>
        <source>Purchase Returns</source>
        <translation>مرتجعات المشتريات</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>التقارير</translation>
    </message>
    <message>
        <source>Stock Management</source>
        <translation>إدارة المخزون</translation>
    </message>
    <message>
        <source>Stock Take</source>
        <translation>الجرد</translation>
    </message>
    <message>
        <source>HR &amp; Payroll</source>
        <translation>الموارد البشرية</translation>
    </message>
    <message>
        <source>Fixed Assets</source>
        <translation>الأصول الثابتة</translation>
    </message>
    <message>
        <source>Service Items</source>
        <translation>عناصر الخدمة</translation>
    </message>
    <message>
        <source>Partners</source>
        <translation>الشركاء</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>العملات</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضرائب</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>المستخدمين</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>More</source>
        <translation>المزيد</translation>
    </message>
</context>
<context>
    <name>ShellSyncProgress</name>
    <message>
        <source>Fetching %1</source>
        <translation>جارٍ جلب %1</translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 من %3</translation>
    </message>
    <message>
        <source>%1: %2 received</source>
        <translation>%1: تم استلام %2</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>جاري المزامنة...</translation>
    </message>
    <message>
        <source>You can keep working while the shop&apos;s data arrives.</source>
        <translation>يمكنك متابعة العمل أثناء وصول بيانات المتجر.</translation>
    </message>
</context>
<context>
    <name>ShellSignOut</name>
    <message>
        <source>Logout</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>هل أنت متأكد من تسجيل الخروج؟</translation>
    </message>
    <message>
        <source>You are signed out. Sign in again to send your changes.</source>
        <translation>لقد سجّلت الخروج. سجّل الدخول مرة أخرى لإرسال تغييراتك.</translation>
    </message>
</context>
<context>
    <name>SoldGoodsScreen</name>
    <message>
        <source>Sold Goods</source>
        <translation>البضاعة المباعة</translation>
    </message>
    <message>
        <source>Total Revenue</source>
        <translation>إجمالي الإيرادات</translation>
    </message>
    <message>
        <source>No sold goods found</source>
        <translation>لا توجد مبيعات</translation>
    </message>
    <message>
        <source>Open Order</source>
        <translation>فتح الطلب</translation>
    </message>
    <message>
        <source>Edit Quantity</source>
        <translation>تعديل الكمية</translation>
    </message>
    <message>
        <source>Order approved — cannot edit</source>
        <translation>الطلب مكتمل — لا يمكن التعديل</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>قيد الانتظار</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>مكتمل</translation>
    </message>
</context>
<context>
    <name>StatementEntryCard</name>
    <message>
        <source>Balance</source>
        <translation>الرصيد</translation>
    </message>
</context>
<context>
    <name>StatsGrid</name>
    <message>
        <source>Today&apos;s Sales</source>
        <translation>مبيعات اليوم</translation>
    </message>
    <message>
        <source>Today&apos;s Orders</source>
        <translation>طلبات اليوم</translation>
    </message>
    <message>
        <source>Total Products</source>
        <translation>إجمالي المنتجات</translation>
    </message>
    <message>
        <source>Total Customers</source>
        <translation>إجمالي العملاء</translation>
    </message>
</context>
<context>
    <name>StorageNotices</name>
    <message>
        <source>Your sign-in could not be saved on this device (%1). It works until the app closes; sign in again after a restart.</source>
        <translation>تعذّر حفظ تسجيل الدخول على هذا الجهاز (%1). يبقى صالحًا حتى إغلاق التطبيق؛ سجّل الدخول مجددًا بعد إعادة التشغيل.</translation>
    </message>
    <message>
        <source>Your sign-in could not be removed from this device (%1). You are signed out now, but it comes back at the next start.</source>
        <translation>تعذّر حذف تسجيل الدخول من هذا الجهاز (%1). سُجّل خروجك الآن، لكنه يعود عند التشغيل التالي.</translation>
    </message>
    <message>
        <source>Your settings could not be saved (%1). The ones saved before stay; changes made now last until the app closes.</source>
        <translation>تعذّر حفظ الإعدادات (%1). تبقى الإعدادات المحفوظة سابقًا، والتغييرات التي تجريها الآن تدوم حتى إغلاق التطبيق.</translation>
    </message>
</context>
<context>
    <name>StockAdjustmentEditor</name>
    <message>
        <source>Cannot decrease stock below zero</source>
        <translation>لا يمكن تقليل المخزون إلى أقل من صفر</translation>
    </message>
</context>
<context>
    <name>StockAdjustmentSheet</name>
    <message>
        <source>Stock Adjustment</source>
        <translation>تعديل المخزون</translation>
    </message>
    <message>
        <source>Current Stock</source>
        <translation>المخزون الحالي</translation>
    </message>
    <message>
        <source>Adjustment Type</source>
        <translation>نوع التعديل</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>زيادة</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>نقصان</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>مشتريات</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>مرتجع</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>تالف</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>تصحيح</translation>
    </message>
    <message>
        <source>Opening Inventory</source>
        <translation>مخزون افتتاحي</translation>
    </message>
    <message>
        <source>Note (optional)</source>
        <translation>ملاحظة (اختياري)</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>action</comment>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
</context>
<context>
    <name>StockListScreen</name>
    <message>
        <source>Stock Management</source>
        <translation>إدارة المخزون</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>ترتيب حسب</translation>
    </message>
    <message>
        <source>Name (A-Z)</source>
        <translation>الاسم (أ-ي)</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Stock Value</source>
        <translation>قيمة المخزون</translation>
    </message>
    <message>
        <source>Total Products</source>
        <translation>إجمالي المنتجات</translation>
    </message>
    <message>
        <source>Total Stock Value</source>
        <translation>إجمالي قيمة المخزون</translation>
    </message>
    <message>
        <source>Low Stock Items</source>
        <translation>منتجات بمخزون منخفض</translation>
    </message>
    <message>
        <source>All Stock</source>
        <translation>كل المخزون</translation>
    </message>
    <message>
        <source>Low Stock</source>
        <translation>مخزون منخفض</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>سعر الشراء</translation>
    </message>
    <message>
        <source>Stock adjusted successfully</source>
        <translation>تم تعديل المخزون بنجاح</translation>
    </message>
</context>
<context>
    <name>StockTakeCard</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>StockTakeCountController</name>
    <message>
        <source>Complete Stock Take</source>
        <translation>إكمال الجرد</translation>
    </message>
    <message>
        <source>Are you sure you want to complete this stock take? Product quantities will be updated to match counted quantities.</source>
        <translation>هل أنت متأكد من إكمال هذا الجرد؟ سيتم تحديث كميات المنتجات لتطابق الكميات المعدودة.</translation>
    </message>
    <message>
        <source>Cancel Stock Take</source>
        <translation>إلغاء الجرد</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this stock take?</source>
        <translation>هل أنت متأكد من إلغاء هذا الجرد؟</translation>
    </message>
</context>
<context>
    <name>StockTakeCountScreen</name>
    <message>
        <source>Count Items</source>
        <translation>عد العناصر</translation>
    </message>
    <message>
        <source>Scan Barcode</source>
        <translation>مسح الباركود</translation>
    </message>
    <message>
        <source>Stock take completed successfully</source>
        <translation>تم إكمال الجرد بنجاح</translation>
    </message>
    <message>
        <source>Stock take cancelled</source>
        <translation>تم إلغاء الجرد</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>More</source>
        <translation>المزيد</translation>
    </message>
    <message>
        <source>Cancel Stock Take</source>
        <translation>إلغاء الجرد</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Total Items</source>
        <translation>إجمالي العناصر</translation>
    </message>
    <message>
        <source>Matched</source>
        <translation>متطابق</translation>
    </message>
    <message>
        <source>With Variance</source>
        <translation>مع فروقات</translation>
    </message>
    <message>
        <source>Complete Stock Take</source>
        <translation>إكمال الجرد</translation>
    </message>
</context>
<context>
    <name>StockTakeCreateScreen</name>
    <message>
        <source>New Stock Take</source>
        <translation>جرد جديد</translation>
    </message>
    <message>
        <source>Stock take created successfully</source>
        <translation>تم إنشاء الجرد بنجاح</translation>
    </message>
    <message>
        <source>Adjust product quantities to match your physical inventory</source>
        <translation>عدّل كميات المنتجات لتطابق المخزون الفعلي</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>المرجع</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Count Type</source>
        <translation>نوع الجرد</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>ملاحظات (اختياري)</translation>
    </message>
    <message>
        <source>Start Count</source>
        <translation>بدء العد</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>No products found</source>
        <translation>لا توجد منتجات</translation>
    </message>
</context>
<context>
    <name>StockTakeListController</name>
    <message>
        <source>Are you sure you want to delete this stock take?</source>
        <translation>هل أنت متأكد من حذف هذا الجرد؟</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>StockTakeReportScreen</name>
    <message>
        <source>Stock Take Report</source>
        <translation>تقرير الجرد</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Total Items</source>
        <translation>إجمالي العناصر</translation>
    </message>
    <message>
        <source>Matched Items</source>
        <translation>عناصر متطابقة</translation>
    </message>
    <message>
        <source>Variance Items</source>
        <translation>عناصر بفروقات</translation>
    </message>
    <message>
        <source>Total Variance</source>
        <translation>إجمالي الفرق</translation>
    </message>
    <message>
        <source>Surplus</source>
        <translation>فائض</translation>
    </message>
    <message>
        <source>Shortage</source>
        <translation>عجز</translation>
    </message>
    <message>
        <source>Matched</source>
        <translation>متطابق</translation>
    </message>
    <message>
        <source>With Variance</source>
        <translation>مع فروقات</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>System Qty</source>
        <translation>الكمية بالنظام</translation>
    </message>
    <message>
        <source>Counted Qty</source>
        <translation>الكمية المعدودة</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
</context>
<context>
    <name>StockTakeScreen</name>
    <message>
        <source>Stock Take</source>
        <translation>الجرد</translation>
    </message>
    <message>
        <source>Stock take cancelled</source>
        <translation>تم إلغاء الجرد</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Filter by Status</source>
        <translation>تصفية حسب الحالة</translation>
    </message>
    <message>
        <source>All</source>
        <comment>stock take status filter</comment>
        <translation>الكل</translation>
    </message>
    <message>
        <source>No stock takes found</source>
        <translation>لا يوجد جرد</translation>
    </message>
    <message>
        <source>New Stock Take</source>
        <translation>جرد جديد</translation>
    </message>
</context>
<context>
    <name>SupplierDueDetailScreen</name>
    <message>
        <source>Supplier Dues Report</source>
        <translation>تقرير مستحقات الموردين</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>الرصيد</translation>
    </message>
    <message>
        <source>No transactions found</source>
        <translation>لا توجد حركات</translation>
    </message>
    <message>
        <source>New Payment</source>
        <translation>دفعة جديدة</translation>
    </message>
</context>
<context>
    <name>SupplierDuesScreen</name>
    <message>
        <source>Supplier Dues Report</source>
        <translation>تقرير مستحقات الموردين</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No supplier dues found</source>
        <translation>لا توجد مستحقات موردين</translation>
    </message>
    <message>
        <source>Purchases</source>
        <translation>المشتريات</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>الدفعات</translation>
    </message>
</context>
<context>
    <name>SupplierDuesState</name>
    <message>
        <source>supplier with dues</source>
        <translation>مورد بمستحقات</translation>
    </message>
</context>
<context>
    <name>SupplierPaymentListScreen</name>
    <message>
        <source>Supplier Payments</source>
        <translation>دفعات الموردين</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No payments found</source>
        <translation>لا توجد دفعات</translation>
    </message>
    <message>
        <source>New Payment</source>
        <translation>دفعة جديدة</translation>
    </message>
</context>
<context>
    <name>SupplierPaymentScreen</name>
    <message>
        <source>Supplier payment saved successfully</source>
        <translation>تم حفظ دفعة المورد بنجاح</translation>
    </message>
    <message>
        <source>Payment Account</source>
        <translation>حساب الدفع</translation>
    </message>
</context>
<context>
    <name>SupplierPickerSheet</name>
    <message>
        <source>No suppliers found</source>
        <translation>لا يوجد موردون</translation>
    </message>
</context>
<context>
    <name>SupplierTransactionsState</name>
    <message>
        <source>Balance brought forward</source>
        <translation>رصيد مرحّل</translation>
    </message>
</context>
<context>
    <name>SyncItemTile</name>
    <message>
        <source>Retry</source>
        <comment>sync log item</comment>
        <translation>إعادة المحاولة</translation>
    </message>
</context>
<context>
    <name>SyncLogList</name>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
</context>
<context>
    <name>SyncLogScreen</name>
    <message>
        <source>Sync Log</source>
        <translation>سجل المزامنة</translation>
    </message>
    <message>
        <source>Recent</source>
        <comment>sync log tab</comment>
        <translation>الأخيرة</translation>
    </message>
    <message>
        <source>Failed</source>
        <comment>sync log tab</comment>
        <translation>الفاشلة</translation>
    </message>
    <message>
        <source>Archive All</source>
        <translation>أرشفة الكل</translation>
    </message>
    <message>
        <source>This will archive all failed items. You can view them later for debugging.</source>
        <translation>سيتم أرشفة جميع العناصر الفاشلة. يمكنك مراجعتها لاحقاً.</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>أرشفة</translation>
    </message>
    <message>
        <source>Retry All</source>
        <translation>إعادة محاولة الكل</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>جاري المزامنة...</translation>
    </message>
    <message>
        <source>No sync activity</source>
        <translation>لا يوجد نشاط مزامنة</translation>
    </message>
    <message>
        <source>Operations from the last hour will appear here</source>
        <translation>عمليات الساعة الأخيرة ستظهر هنا</translation>
    </message>
    <message>
        <source>All synced!</source>
        <translation>الكل متزامن!</translation>
    </message>
    <message>
        <source>No failed operations — everything is up to date</source>
        <translation>لا توجد عمليات فاشلة — كل شيء محدّث</translation>
    </message>
</context>
<context>
    <name>SyncStatusRow</name>
    <message>
        <source>Refused by the server</source>
        <translation>رفضها الخادم</translation>
    </message>
    <message>
        <source>Pending Sync</source>
        <translation>بانتظار المزامنة</translation>
    </message>
    <message>
        <source>Sync Complete</source>
        <translation>تمت المزامنة</translation>
    </message>
    <message>
        <source>Sync Failed</source>
        <translation>فشلت المزامنة</translation>
    </message>
</context>
<context>
    <name>TaxCard</name>
    <message>
        <source>Default</source>
        <translation>افتراضي</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation>تعيين</translation>
    </message>
</context>
<context>
    <name>TaxFormSheet</name>
    <message>
        <source>Tax configurations are kept only while the app runs: they are not saved and are gone after a restart.</source>
        <translation>يُحتفظ بإعدادات الضريبة فقط أثناء تشغيل التطبيق: لا تُحفظ وتختفي بعد إعادة التشغيل.</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Add New Tax</source>
        <translation>إضافة ضريبة جديدة</translation>
    </message>
    <message>
        <source>Edit Tax</source>
        <translation>تعديل الضريبة</translation>
    </message>
    <message>
        <source>Tax Name</source>
        <translation>اسم الضريبة</translation>
    </message>
    <message>
        <source>Name (Arabic)</source>
        <translation>الاسم (عربي)</translation>
    </message>
    <message>
        <source>Rate %</source>
        <translation>النسبة %</translation>
    </message>
    <message>
        <source>Tax Type</source>
        <translation>نوع الضريبة</translation>
    </message>
    <message>
        <source>Exclusive</source>
        <translation>مضافة</translation>
    </message>
    <message>
        <source>Inclusive</source>
        <translation>شاملة</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Default Tax</source>
        <translation>ضريبة افتراضية</translation>
    </message>
    <message>
        <source>Automatically applied to new products</source>
        <translation>تُطبق تلقائياً على المنتجات الجديدة</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>TaxScreen</name>
    <message>
        <source>Tax</source>
        <translation>الضرائب</translation>
    </message>
    <message>
        <source>Hide Inactive</source>
        <translation>إخفاء المعطلة</translation>
    </message>
    <message>
        <source>Show Inactive</source>
        <translation>إظهار المعطلة</translation>
    </message>
    <message>
        <source>No tax configurations found</source>
        <translation>لا توجد إعدادات ضريبية</translation>
    </message>
    <message>
        <source>Add Tax</source>
        <translation>إضافة ضريبة</translation>
    </message>
</context>
<context>
    <name>TaxTypePill</name>
    <message>
        <source>Inclusive</source>
        <translation>شاملة</translation>
    </message>
    <message>
        <source>Exclusive</source>
        <translation>مضافة</translation>
    </message>
</context>
<context>
    <name>ThermalReceipt</name>
    <message>
        <source>Phone: %1</source>
        <translation>الهاتف: %1</translation>
    </message>
    <message>
        <source>Tax No.: %1</source>
        <translation>الرقم الضريبي: %1</translation>
    </message>
    <message>
        <source>Receipt No.</source>
        <translation>رقم الإيصال</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>الصنف</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>المجموع الفرعي</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>الخصم</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>الضريبة</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>الإجمالي النهائي</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>طريقة الدفع</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>المبلغ المستلم</translation>
    </message>
    <message>
        <source>Change Due</source>
        <translation>الباقي</translation>
    </message>
    <message>
        <source>Coupon</source>
        <translation>القسيمة</translation>
    </message>
    <message>
        <source>Thank you for your purchase!</source>
        <translation>شكراً لتسوقكم!</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>نقدي</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>بطاقة</translation>
    </message>
    <message>
        <source>Bank Transfer</source>
        <translation>تحويل بنكي</translation>
    </message>
</context>
<context>
    <name>TopProductsChart</name>
    <message>
        <source>Top Selling Products</source>
        <translation>المنتجات الأكثر مبيعاً</translation>
    </message>
    <message>
        <source> sold</source>
        <translation> مباع</translation>
    </message>
</context>
<context>
    <name>TrialBalanceScreen</name>
    <message>
        <source>Trial Balance</source>
        <translation>ميزان المراجعة</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>لا توجد بيانات</translation>
    </message>
    <message>
        <source>Total Debit</source>
        <translation>إجمالي المدين</translation>
    </message>
    <message>
        <source>Total Credit</source>
        <translation>إجمالي الدائن</translation>
    </message>
    <message>
        <source>Account Code</source>
        <translation>رمز الحساب</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>اسم الحساب</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>مدين</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>دائن</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
</context>
<context>
    <name>UnitConversionSheet</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Add Conversion</source>
        <translation>إضافة تحويل</translation>
    </message>
    <message>
        <source>From Unit</source>
        <translation>من وحدة</translation>
    </message>
    <message>
        <source>To Unit</source>
        <translation>إلى وحدة</translation>
    </message>
    <message>
        <source>Conversion Factor</source>
        <translation>معامل التحويل</translation>
    </message>
</context>
<context>
    <name>UnitConversionTile</name>
    <message>
        <source>Conversion Factor</source>
        <translation>معامل التحويل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>UnitEditor</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this unit?</source>
        <translation>هل أنت متأكد من حذف هذه الوحدة؟</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this unit conversion?</source>
        <translation>هل أنت متأكد من حذف تحويل الوحدات هذا؟</translation>
    </message>
</context>
<context>
    <name>UnitFormSheet</name>
    <message>
        <source>Add Unit</source>
        <translation>إضافة وحدة</translation>
    </message>
    <message>
        <source>Edit Unit</source>
        <translation>تعديل وحدة</translation>
    </message>
    <message>
        <source>Unit Name</source>
        <translation>اسم الوحدة</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation>الاسم المختصر</translation>
    </message>
</context>
<context>
    <name>UnitListScreen</name>
    <message>
        <source>No units found</source>
        <translation>لا توجد وحدات</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>الوحدات</translation>
    </message>
    <message>
        <source>Unit deleted</source>
        <translation>تم حذف الوحدة</translation>
    </message>
    <message>
        <source>Unit conversion deleted</source>
        <translation>تم حذف تحويل الوحدات</translation>
    </message>
    <message>
        <source>Unit Conversions</source>
        <translation>تحويلات الوحدات</translation>
    </message>
    <message>
        <source>Add Unit</source>
        <translation>إضافة وحدة</translation>
    </message>
    <message>
        <source>Allow selling in alternative units</source>
        <translation>السماح بالبيع بوحدات بديلة</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Unit conversion saved</source>
        <translation>تم حفظ تحويل الوحدات</translation>
    </message>
</context>
<context>
    <name>UnitPickerSheet</name>
    <message>
        <source>Select Unit</source>
        <translation>اختر الوحدة</translation>
    </message>
    <message>
        <source>Base Unit</source>
        <translation>الوحدة الأساسية</translation>
    </message>
</context>
<context>
    <name>UnitTile</name>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>UsersScreen</name>
    <message>
        <source>This field is required</source>
        <translation>هذا الحقل مطلوب</translation>
    </message>
    <message>
        <source>Users</source>
        <comment>screen title</comment>
        <translation>المستخدمين</translation>
    </message>
    <message>
        <source>Users</source>
        <comment>tab</comment>
        <translation>المستخدمون</translation>
    </message>
    <message>
        <source>Roles</source>
        <translation>الأدوار</translation>
    </message>
    <message>
        <source>No users found</source>
        <translation>لا يوجد مستخدمون</translation>
    </message>
    <message>
        <source>No roles found</source>
        <translation>لا توجد أدوار</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>معطل</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>خيارات أخرى</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>تعطيل</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>تفعيل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user?</source>
        <translation>هل أنت متأكد من حذف هذا المستخدم؟</translation>
    </message>
    <message>
        <source>System</source>
        <translation>نظام</translation>
    </message>
    <message>
        <source>%1 users - %2 permissions</source>
        <translation>%1 مستخدمون - %2 صلاحيات</translation>
    </message>
    <message>
        <source>Delete this role?</source>
        <translation>هل أنت متأكد من حذف هذا الدور؟</translation>
    </message>
    <message>
        <source>Edit User</source>
        <translation>تعديل مستخدم</translation>
    </message>
    <message>
        <source>Add New User</source>
        <translation>إضافة مستخدم جديد</translation>
    </message>
    <message>
        <source>Full Name</source>
        <translation>الاسم الكامل</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Invalid email</source>
        <translation>بريد إلكتروني غير صالح</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>الدور</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>At least 6 characters</source>
        <translation>6 أحرف على الأقل</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Select at least one permission</source>
        <translation>اختر صلاحية واحدة على الأقل</translation>
    </message>
    <message>
        <source>Edit Role</source>
        <translation>تعديل الدور</translation>
    </message>
    <message>
        <source>Add New Role</source>
        <translation>إضافة دور جديد</translation>
    </message>
    <message>
        <source>Role Name</source>
        <translation>اسم الدور</translation>
    </message>
    <message>
        <source>Name (Arabic)</source>
        <translation>الاسم (عربي)</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>الصلاحيات</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>تحديد الكل</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>إلغاء الكل</translation>
    </message>
    <message>
        <source>System role permissions cannot be modified</source>
        <translation>لا يمكن تعديل صلاحيات دور النظام</translation>
    </message>
</context>
<context>
    <name>VoucherDetail</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>VoucherDetailScreen</name>
    <message>
        <source>Voucher Detail</source>
        <translation>تفاصيل القيد</translation>
    </message>
    <message>
        <source>No vouchers found</source>
        <translation>لا توجد قيود</translation>
    </message>
    <message>
        <source>Voucher #</source>
        <translation>رقم القيد</translation>
    </message>
    <message>
        <source>Voucher Date</source>
        <translation>تاريخ القيد</translation>
    </message>
    <message>
        <source>Voucher Type</source>
        <translation>نوع القيد</translation>
    </message>
    <message>
        <source>Voucher Status</source>
        <translation>حالة القيد</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Total Amount</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Voucher Items</source>
        <translation>بنود القيد</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
</context>
<context>
    <name>VoucherFacts</name>
    <message>
        <source>View All</source>
        <translation>عرض الكل</translation>
    </message>
</context>
<context>
    <name>VoucherListScreen</name>
    <message>
        <source>Voucher List</source>
        <translation>قائمة القيود</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>voucher number</comment>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No vouchers found</source>
        <translation>لا توجد قيود</translation>
    </message>
</context>
<context>
    <name>VoucherSave</name>
    <message>
        <source>Voucher must be balanced (debit = credit)</source>
        <translation>القيد يجب أن يكون متوازناً (مدين = دائن)</translation>
    </message>
    <message>
        <source>Cash account balance cannot go negative</source>
        <translation>لا يمكن أن يكون رصيد حساب النقدية سالباً</translation>
    </message>
    <message>
        <source>Failed to save voucher</source>
        <translation>فشل حفظ القيد</translation>
    </message>
</context>
<context>
    <name>CashCountDialog</name>
    <message>
        <source>Count Cash</source>
        <translation>عدّ النقد</translation>
    </message>
    <message>
        <source>Count of %1</source>
        <translation>عدد %1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>الإجمالي</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Use Count</source>
        <translation>استخدام العد</translation>
    </message>
</context>
<context>
    <name>CashMoveDialog</name>
    <message>
        <source>Cash In</source>
        <translation>إيداع نقدي</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>سحب نقدي</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>السبب</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>الحساب</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>ShiftBar</name>
    <message>
        <source>Count Cash</source>
        <translation>عدّ النقد</translation>
    </message>
    <message>
        <source>Counted Cash</source>
        <translation>النقد المعدود</translation>
    </message>
    <message>
        <source>Opening Cash</source>
        <translation>النقد الافتتاحي</translation>
    </message>
    <message>
        <source>Close Shift</source>
        <translation>إغلاق الوردية</translation>
    </message>
    <message>
        <source>Open Shift</source>
        <translation>فتح الوردية</translation>
    </message>
    <message>
        <source>Expected Cash</source>
        <translation>النقد المتوقع</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>إيداع نقدي</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>سحب نقدي</translation>
    </message>
    <message>
        <source>Shift Report</source>
        <translation>تقرير الوردية</translation>
    </message>
</context>
<context>
    <name>ShiftController</name>
    <message>
        <source>Enter an amount</source>
        <translation>أدخل المبلغ</translation>
    </message>
    <message>
        <source>Shift report printed</source>
        <translation>تمت طباعة تقرير الوردية</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>تم الحفظ في %1</translation>
    </message>
</context>
<context>
    <name>ShiftReportDialog</name>
    <message>
        <source>Shift Report</source>
        <translation>تقرير الوردية</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>الوردية</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>حفظ PDF</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>No shifts on this device yet</source>
        <translation>لا توجد ورديات على هذا الجهاز بعد</translation>
    </message>
</context>
</TS>
