#include "dormo/declarations/KonfiguracjaDeklaracji.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace {

// The offices' list, whose kind the configuration opens to choose one.
constexpr int kOfficesKind = 5;

// The types whose signer the forms themselves ask for (NIP-1, NIP-2, the NIP-3 of companies and
// partners, PIT-40, UPL-1 and OPL-1 of both sides): never offered here, even when handled.
const QString kAuthorsSql = QStringLiteral(
    "select t.typ, t.nazwa, a1.nazwisko as a1_nazwisko, a1.imie as a1_imie, a1.telefon as a1_telefon, "
    "a1.stanowisko from kp_typ_deklaracji t left join kp_autor_deklaracji a1 on (t.typ = a1.id_typu_deklaracji "
    "and a1.id_naglowka = :naglowek) where t.obslugiwana = 1 and t.typ not in (16,17,18,19,8,38,39,42,43) "
    "and t.dotyczy in (:strona, :pracownicy) order by t.nazwa, t.typ");
const QString kOfficesSql = QStringLiteral(
    "select t.typ, t.nazwa as t_nazwa, u.id_urzedu as u_id_urzedu, u.nazwa as u_nazwa from kp_typ_deklaracji t "
    "left join kp_urzad_deklaracji ud on (t.typ = ud.id_typu_deklaracji and ud.id_naglowka = :naglowek) "
    "left join urzedy u on u.id_urzedu = ud.id_urzedu where t.glowna = 1 and t.obslugiwana = 1 "
    "and t.dotyczy = :strona order by t.nazwa, t.typ");

const QString kDeleteAuthor =
    QStringLiteral("delete from kp_autor_deklaracji where id_typu_deklaracji = :typ and id_naglowka = :naglowek");
const QString kInsertAuthor = QStringLiteral(
    "insert into kp_autor_deklaracji (id_naglowka, id_typu_deklaracji, Nazwisko, Imie, Telefon, Stanowisko) "
    "values (:naglowek, :typ, :nazwisko, :imie, :telefon, :stanowisko)");
const QString kDeleteAuthorOfAll = QStringLiteral("delete from kp_autor_deklaracji where id_typu_deklaracji = :typ");
const QString kInsertAuthorOfCompanies = QStringLiteral(
    "insert into kp_autor_deklaracji (id_naglowka, id_typu_deklaracji, Nazwisko, Imie, Telefon, Stanowisko) "
    "select id_firmy, :typ, :nazwisko, :imie, :telefon, :stanowisko from firma where dormo = 1");
const QString kInsertAuthorOfPartners = QStringLiteral(
    "insert into kp_autor_deklaracji (id_naglowka, id_typu_deklaracji, Nazwisko, Imie, Telefon, Stanowisko) "
    "select id, :typ, :nazwisko, :imie, :telefon, :stanowisko from kp_udzialowiec");
const QString kDeleteOffice =
    QStringLiteral("delete from kp_urzad_deklaracji where id_typu_deklaracji = :typ and id_naglowka = :naglowek");
const QString kInsertOffice = QStringLiteral(
    "insert into kp_urzad_deklaracji (id_naglowka, id_typu_deklaracji, id_urzedu) values (:naglowek, :typ, :urzad)");

TADOConnection& connection()
{
    return *DataM->EditConnection;
}

// The old row goes and the new one comes in one transaction, with the typed texts bound: a
// failed insert leaves the type as it was, and the raised error says why.
void replaceRows(const QString& remove, const QString& insert, const QVariantMap& params)
{
    try {
        connection().RunInTransaction([&](TADOConnection& c) {
            c.Exec(remove, params);
            if (!insert.isEmpty())
                c.Exec(insert, params);
            return true;
        });
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Nie zapisano konfiguracji deklaracji, poprzednia pozostała bez zmian.\n") +
                        e.Message);
    }
}

QLabel* boldName(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("LNazwa"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLineEdit* edit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QScrollArea* scrollOf(QWidget* page, const char* name, QVBoxLayout*& frames)
{
    auto* area = new QScrollArea(page);
    area->setObjectName(QString::fromLatin1(name));
    area->setWidgetResizable(true);
    auto* inner = new QWidget(area);
    frames = new QVBoxLayout(inner);
    frames->addStretch(1);
    area->setWidget(inner);
    return area;
}

} // namespace

// ---- the frames --------------------------------------------------------------------------------

TFrAutorDeklaracji::TFrAutorDeklaracji(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    LNazwa = boldName(this);
    CZalogowany = new QCheckBox(QStringLiteral("Użytkownik zalogowany w chwili tworzenia deklaracji"), this);
    CZalogowany->setObjectName(QStringLiteral("CZalogowany"));
    ENazwisko = edit(this, "ENazwisko", 50);
    EImie = edit(this, "EImie", 30);
    ETelefon = edit(this, "ETelefon", 30);
    EStanowisko = edit(this, "EStanowisko", 30);
    LNazwisko = caption(this, "LNazwisko", QStringLiteral("Nazwisko"), ENazwisko);
    LImie = caption(this, "LImie", QStringLiteral("Imię"), EImie);
    LTelefon = caption(this, "LTelefon", QStringLiteral("Tel."), ETelefon);
    LStanowisko = caption(this, "LStanowisko", QStringLiteral("Stanowisko"), EStanowisko);
    BPrzypisz = button(this, "BPrzypisz", QStringLiteral("Przypisz tej firmie"));
    BPrzypiszWszystkim = button(this, "BPrzypiszWszystkim", QStringLiteral("Przypisz wszystkim"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(LNazwa, 0, 0, 1, 4);
    grid->addWidget(CZalogowany, 1, 0, 1, 4);
    grid->addWidget(LNazwisko, 2, 0);
    grid->addWidget(ENazwisko, 2, 1);
    grid->addWidget(LImie, 2, 2);
    grid->addWidget(EImie, 2, 3);
    grid->addWidget(LTelefon, 3, 0);
    grid->addWidget(ETelefon, 3, 1);
    grid->addWidget(LStanowisko, 3, 2);
    grid->addWidget(EStanowisko, 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BPrzypisz);
    buttons->addWidget(BPrzypiszWszystkim);
    grid->addLayout(buttons, 4, 0, 1, 4);
    connect(CZalogowany, &QCheckBox::clicked, this, &TFrAutorDeklaracji::CZalogowanyClick);
}

void TFrAutorDeklaracji::CZalogowanyClick()
{
    const bool signedIn = CZalogowany->isChecked();
    // The telephone is left as it was: the user may want it for the next person.
    if (signedIn) {
        EImie->clear();
        ENazwisko->clear();
        EStanowisko->clear();
    }
    for (QWidget* w : {static_cast<QWidget*>(ENazwisko), static_cast<QWidget*>(EImie),
                       static_cast<QWidget*>(ETelefon), static_cast<QWidget*>(EStanowisko),
                       static_cast<QWidget*>(LNazwisko), static_cast<QWidget*>(LImie),
                       static_cast<QWidget*>(LTelefon), static_cast<QWidget*>(LStanowisko)})
        w->setEnabled(!signedIn);
}

TFrUrzadDeklaracji::TFrUrzadDeklaracji(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    LNazwa = boldName(this);
    CDomyslny = new QCheckBox(QStringLiteral("Urząd domyślnie przydzielony w adresie"), this);
    CDomyslny->setObjectName(QStringLiteral("CDomyslny"));
    CDomyslny->setChecked(true);
    ENazwa = edit(this, "ENazwa", 60);
    ENazwa->setReadOnly(true);
    LUrzad = caption(this, "LUrzad", QStringLiteral("Nazwa"), ENazwa);
    BUrzad = button(this, "BUrzad", QStringLiteral("..."));
    BPrzypisz = button(this, "BPrzypisz", QStringLiteral("Przypisz firmie"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(LNazwa, 0, 0, 1, 3);
    grid->addWidget(CDomyslny, 1, 0, 1, 3);
    grid->addWidget(LUrzad, 2, 0);
    grid->addWidget(ENazwa, 2, 1);
    grid->addWidget(BUrzad, 2, 2);
    grid->addWidget(BPrzypisz, 3, 2);
    grid->setColumnStretch(1, 1);
    connect(CDomyslny, &QCheckBox::clicked, this, &TFrUrzadDeklaracji::CDomyslnyClick);
    connect(BUrzad, &QPushButton::clicked, this, [this] {
        try {
            BUrzadClick();
        } catch (const Exception& e) {
            DataM->ApplicationException(this, e);
        }
    });
}

void TFrUrzadDeklaracji::CDomyslnyClick()
{
    const bool fromAddress = CDomyslny->isChecked();
    if (fromAddress) {
        ENazwa->clear();
        SetTag(BUrzad, 0);
    }
    LUrzad->setEnabled(!fromAddress);
    ENazwa->setEnabled(!fromAddress);
    BUrzad->setEnabled(!fromAddress);
}

void TFrUrzadDeklaracji::BUrzadClick()
{
    // A declaration goes to a tax office: the list offers those only, not the ZUS or GUS ones.
    ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), QStringLiteral("US"));
    const int chosen = DataM->SelectFromBrowser(kOfficesKind, QString::number(TagOf(BUrzad))).toInt();
    if (chosen == 0)
        return;
    SetTag(BUrzad, chosen);
    ENazwa->setText(connection()
                        .Scalar(QStringLiteral("select nazwa from urzedy where id_urzedu = :id"),
                                {{QStringLiteral("id"), chosen}})
                        .toString());
}

// ---- the window --------------------------------------------------------------------------------

TFKonfiguracjaDeklaracji::TFKonfiguracjaDeklaracji(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKonfiguracjaDeklaracji"));
    setWindowTitle(QStringLiteral("Konfiguracje deklaracji"));
    LName->setText(QStringLiteral("Konfiguracje dla nowo tworzonych deklaracji podatkowych"));
    LName->adjustSize();
    BOK->hide();
    WFLZapisz->hide();
    BAnuluj->setText(QStringLiteral("Zamknij"));
    auto* layout = new QVBoxLayout(Client);
    PageControl = new QTabWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TabAutorzy = new QWidget(PageControl);
    TabAutorzy->setObjectName(QStringLiteral("TabAutorzy"));
    auto* authors = new QVBoxLayout(TabAutorzy);
    auto* authorsText = new QLabel(QStringLiteral("Pozwala przypisać dane osoby podpisującej deklaracje określonego "
                                                  "typu dla aktualnej firmy lub wszystkich firm w bazie danych."),
                                   TabAutorzy);
    authorsText->setWordWrap(true);
    authors->addWidget(authorsText);
    ScrollBox = scrollOf(TabAutorzy, "ScrollBox", m_autorzy);
    authors->addWidget(ScrollBox);
    PageControl->addTab(TabAutorzy, QStringLiteral("Osoba podpisująca"));

    TabUrzedy = new QWidget(PageControl);
    TabUrzedy->setObjectName(QStringLiteral("TabUrzedy"));
    auto* offices = new QVBoxLayout(TabUrzedy);
    auto* officesText = new QLabel(
        QStringLiteral("Pozwala przypisać urząd skarbowy dla konkretnego typu deklaracji w aktualnej firmie"), TabUrzedy);
    officesText->setWordWrap(true);
    offices->addWidget(officesText);
    ScrollUrzedy = scrollOf(TabUrzedy, "ScrollUrzedy", m_urzedy);
    offices->addWidget(ScrollUrzedy);
    PageControl->addTab(TabUrzedy, QStringLiteral("Urząd skarbowy"));
    resize(640, 560);
}

QList<TFrAutorDeklaracji*> TFKonfiguracjaDeklaracji::Autorzy() const
{
    return ScrollBox->widget()->findChildren<TFrAutorDeklaracji*>(Qt::FindDirectChildrenOnly);
}

QList<TFrUrzadDeklaracji*> TFKonfiguracjaDeklaracji::Urzedy() const
{
    return ScrollUrzedy->widget()->findChildren<TFrUrzadDeklaracji*>(Qt::FindDirectChildrenOnly);
}

bool TFKonfiguracjaDeklaracji::firma() const
{
    return Ctx && Ctx->GetState() == TContext::Company;
}

void TFKonfiguracjaDeklaracji::DoShow()
{
    TFFormatka::DoShow();
    RunHandler([this] { FormShow(); });
}

void TFKonfiguracjaDeklaracji::FormShow()
{
    IdNaglowka = firma() ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID;
    // The frames are made again at every showing, from what is stored now.
    for (QWidget* frame : Autorzy())
        delete frame;
    for (QWidget* frame : Urzedy())
        delete frame;
    budujAutorow();
    budujUrzedy();
}

void TFKonfiguracjaDeklaracji::budujAutorow()
{
    const bool company = firma();
    auto rows = connection().Query(kAuthorsSql, {{QStringLiteral("naglowek"), IdNaglowka},
                                                 {QStringLiteral("strona"), company ? 2 : 1},
                                                 {QStringLiteral("pracownicy"), company ? 3 : 1}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* frame = new TFrAutorDeklaracji(ScrollBox->widget());
        frame->setObjectName(QStringLiteral("FrAutorDeklaracji%1").arg(++m_numer));
        frame->LNazwa->setText(rows->Value(1).toString());
        SetTag(frame->LNazwa, rows->Value(0).toInt());
        if (rows->Value(2).isNull()) {
            frame->CZalogowany->setChecked(true);
        } else {
            frame->ENazwisko->setText(rows->Value(2).toString());
            frame->EImie->setText(rows->Value(3).toString());
            frame->ETelefon->setText(rows->Value(4).toString());
            frame->EStanowisko->setText(rows->Value(5).toString());
        }
        frame->CZalogowanyClick();
        connect(frame->BPrzypisz, &QPushButton::clicked, this,
                [this, frame] { RunHandler([this, frame] { PrzypiszAutora(frame); }); });
        connect(frame->BPrzypiszWszystkim, &QPushButton::clicked, this,
                [this, frame] { RunHandler([this, frame] { PrzypiszAutoraWszystkim(frame); }); });
        m_autorzy->insertWidget(m_autorzy->count() - 1, frame);
    }
}

void TFKonfiguracjaDeklaracji::budujUrzedy()
{
    auto rows = connection().Query(kOfficesSql, {{QStringLiteral("naglowek"), IdNaglowka},
                                                 {QStringLiteral("strona"), firma() ? 2 : 1}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        auto* frame = new TFrUrzadDeklaracji(ScrollUrzedy->widget());
        frame->setObjectName(QStringLiteral("FrUrzadDeklaracji%1").arg(++m_numer));
        frame->LNazwa->setText(rows->Value(1).toString());
        SetTag(frame->LNazwa, rows->Value(0).toInt());
        if (rows->Value(3).isNull()) {
            frame->CDomyslny->setChecked(true);
        } else {
            frame->CDomyslny->setChecked(false);
            frame->ENazwa->setText(rows->Value(3).toString());
            SetTag(frame->BUrzad, rows->Value(2).toInt());
        }
        frame->CDomyslnyClick();
        connect(frame->BPrzypisz, &QPushButton::clicked, this,
                [this, frame] { RunHandler([this, frame] { PrzypiszUrzad(frame); }); });
        m_urzedy->insertWidget(m_urzedy->count() - 1, frame);
    }
}

void TFKonfiguracjaDeklaracji::przypisano(const QString& company, const QString& partner)
{
    MsgBox(QStringLiteral("Przypisano ") + (firma() ? company : partner), QStringLiteral("Informacja"),
           MB_OK | MB_ICONINFORMATION);
}

void TFKonfiguracjaDeklaracji::PrzypiszAutora(TFrAutorDeklaracji* frame)
{
    if (!CheckAccess(QStringLiteral("KP.Konf.KonfDekl.Przyp"), true, 0))
        return;
    const QVariantMap params{{QStringLiteral("typ"), TagOf(frame->LNazwa)},
                             {QStringLiteral("naglowek"), IdNaglowka},
                             {QStringLiteral("nazwisko"), frame->ENazwisko->text()},
                             {QStringLiteral("imie"), frame->EImie->text()},
                             {QStringLiteral("telefon"), frame->ETelefon->text()},
                             {QStringLiteral("stanowisko"), frame->EStanowisko->text()}};
    replaceRows(kDeleteAuthor, frame->CZalogowany->isChecked() ? QString() : kInsertAuthor, params);
    przypisano(QStringLiteral("firmie"), QStringLiteral("udziałowcowi"));
}

void TFKonfiguracjaDeklaracji::PrzypiszAutoraWszystkim(TFrAutorDeklaracji* frame)
{
    if (!CheckAccess(QStringLiteral("KP.Konf.KonfDekl.PrzypWszystkim"), true, 0))
        return;
    if (!MsgBoxYesNo(QStringLiteral("Czy na pewno chcesz przypisać tę konfigurację do wszystkich firm?")))
        return;
    const QVariantMap params{{QStringLiteral("typ"), TagOf(frame->LNazwa)},
                             {QStringLiteral("nazwisko"), frame->ENazwisko->text()},
                             {QStringLiteral("imie"), frame->EImie->text()},
                             {QStringLiteral("telefon"), frame->ETelefon->text()},
                             {QStringLiteral("stanowisko"), frame->EStanowisko->text()}};
    const QString insert = frame->CZalogowany->isChecked() ? QString()
                           : firma()                      ? kInsertAuthorOfCompanies
                                                          : kInsertAuthorOfPartners;
    replaceRows(kDeleteAuthorOfAll, insert, params);
    przypisano(QStringLiteral("do wszystkich firm"), QStringLiteral("do wszystkich udziałowców"));
}

void TFKonfiguracjaDeklaracji::PrzypiszUrzad(TFrUrzadDeklaracji* frame)
{
    if (!CheckAccess(QStringLiteral("KP.Konf.KonfDekl.PrzypUS"), true, 0))
        return;
    const int office = TagOf(frame->BUrzad);
    const bool fromAddress = frame->CDomyslny->isChecked();
    if (office == 0 && !fromAddress) {
        MsgBoxAlert(QStringLiteral("Proszę wybrać urząd skarbowy!"));
        return;
    }
    replaceRows(kDeleteOffice, fromAddress ? QString() : kInsertOffice,
                {{QStringLiteral("typ"), TagOf(frame->LNazwa)},
                 {QStringLiteral("naglowek"), IdNaglowka},
                 {QStringLiteral("urzad"), office}});
    przypisano(QStringLiteral("firmie"), QStringLiteral("udziałowcowi"));
}

void RegisterDeclarationConfiguration()
{
    RegisterWindow(QStringLiteral("TFKonfiguracjaDeklaracji"), [](QWidget* owner) {
        TFKonfiguracjaDeklaracji window(owner);
        return window.ShowModal();
    });
}

#include "moc_KonfiguracjaDeklaracji.cpp"
