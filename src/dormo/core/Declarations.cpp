#include "dormo/core/Declarations.h"

const std::array<QString, 25> WindowsVersionNames = {
    QStringLiteral("Windows very old"),       QStringLiteral("Windows 3.x"),
    QStringLiteral("Windows 95"),             QStringLiteral("Windows NT 4.0"),
    QStringLiteral("Windows 98"),             QStringLiteral("Windows Me"),
    QStringLiteral("Windows 2000"),           QStringLiteral("Windows XP"),
    QStringLiteral("Windows XP Professional x64"), QStringLiteral("Windows Server 2003"),
    QStringLiteral("Windows Home Server"),    QStringLiteral("Windows Server 2003 R2"),
    QStringLiteral("Windows Vista"),          QStringLiteral("Windows Server 2008"),
    QStringLiteral("Windows 7"),              QStringLiteral("Windows Server 2008 R2"),
    QStringLiteral("Windows 8"),              QStringLiteral("Windows Server 2012"),
    QStringLiteral("Windows 8.1"),            QStringLiteral("Windows Server 2012 R2"),
    QStringLiteral("Windows 10"),             QStringLiteral("Windows Server 2016"),
    QStringLiteral("Windows Server 2019"),    QStringLiteral("Windows 11"),
    QStringLiteral("Windows"),
};

const std::array<QString, 8> ADOStreamMessages = {
    QStringLiteral("Could not create ADO Stream object"),
    QStringLiteral("Could not create ADO Command object"),
    QStringLiteral("Query returned an empty set of data"),
    QStringLiteral("Could not allocate memory buffer"),
    QStringLiteral("ADOStream interface does not implement the _Stream interface"),
    QStringLiteral("Could not configure ADOCommand with ADOStream interface"),
    QStringLiteral("Could not create MemoryStream adapter"),
    QStringLiteral("MemoryStream interface does not implement the IUnknown interface"),
};

const std::array<QString, 18> ShortcutKeyNames = {
    QStringLiteral("BkSp"), QStringLiteral("Tab"),    QStringLiteral("Esc"),    QStringLiteral("Enter"),
    QStringLiteral("Spacja"), QStringLiteral("PgUp"), QStringLiteral("PgDn"),   QStringLiteral("End"),
    QStringLiteral("Home"), QStringLiteral("Lewo"),   QStringLiteral("Góra"),   QStringLiteral("Prawo"),
    QStringLiteral("Dół"),  QStringLiteral("Ins"),    QStringLiteral("Del"),    QStringLiteral("Shift+"),
    QStringLiteral("Ctrl+"), QStringLiteral("Alt+"),
};

const QString MarkerText = QStringLiteral("+++");
