#include "dormo/finance/ZmianyGrupowe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

TFZmianyGrupowe::TFZmianyGrupowe(QWidget* owner, TADOConnection& connection, const QStringList& ids, int startPage)
    : TFFormatka(owner)
    , m_connection(connection)
    , m_ids(ids)
    , m_page(startPage)
{
    setObjectName(QStringLiteral("FZmianyGrupowe"));
    setWindowTitle(QStringLiteral("Zmiany grupowe"));
    LName->setText(QStringLiteral("Zmiany grupowe"));
    if (startPage != PagePozycjeDW)
        throw Exception(QStringLiteral("Ta strona zmian grupowych nie jest dostępna w tej wersji programu."));
    auto* layout = new QVBoxLayout(Client);
    Pages = new QStackedWidget(Client);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages);

    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsPozycjeDW"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Dodatkowy wyróżnik"), page);
    auto* groupLayout = new QVBoxLayout(group);
    rbDodatkoweBezZmian = new QRadioButton(QStringLiteral("pozostaw bez zmian"), group);
    rbDodatkoweBezZmian->setObjectName(QStringLiteral("rbDodatkoweBezZmian"));
    rbDodatkoweZListy = new QRadioButton(QStringLiteral("wybierz z listy"), group);
    rbDodatkoweZListy->setObjectName(QStringLiteral("rbDodatkoweZListy"));
    CDodatkowe = new QComboBox(group);
    CDodatkowe->setObjectName(QStringLiteral("CDodatkowe"));
    CDodatkowe->addItem(QStringLiteral("brak"), 0);
    CDodatkowe->addItem(QStringLiteral("Składki ZUS podatnika lub współpracownika zaliczone do KUP"), 1);
    groupLayout->addWidget(rbDodatkoweBezZmian);
    groupLayout->addWidget(rbDodatkoweZListy);
    groupLayout->addWidget(CDodatkowe);
    pageLayout->addWidget(group);
    pageLayout->addStretch();
    Pages->addWidget(page);
    rbDodatkoweBezZmian->setChecked(true);
    CDodatkowe->setEnabled(false);
    connect(rbDodatkoweZListy, &QRadioButton::toggled, CDodatkowe, &QWidget::setEnabled);
}

void TFZmianyGrupowe::BOKClick()
{
    if (m_page != PagePozycjeDW || !rbDodatkoweZListy->isChecked()) return;
    const int marker = CDodatkowe->currentData().toInt();
    // Only items of the current company's documents are changed, whatever ids arrive.
    m_connection.RunInTransaction([&](TADOConnection& c) {
        for (const QString& id : m_ids)
            c.Exec(QStringLiteral("update KP_POZYCJA_DOWODU_WEWNETRZNEGO set Dodatkowe = :marker where ID = :id and "
                                  "ID_Dowodu_Wewnetrznego in (select ID from KP_DOWOD_WEWNETRZNY where ID_FIRMY = "
                                  ":firma)"),
                   {{QStringLiteral("marker"), marker},
                    {QStringLiteral("id"), id.toInt()},
                    {QStringLiteral("firma"), TAktualnaFirma::ID}});
        return true;
    });
}

#include "moc_ZmianyGrupowe.cpp"
