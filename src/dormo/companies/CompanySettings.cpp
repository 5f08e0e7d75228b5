#include "dormo/companies/CompanySettings.h"

#include <algorithm>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/access/Uzytkownik.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

// The e-declarations a company may use, with the number of each declaration type. A leading
// "*" marks the declarations drawn in green.
const std::pair<const char*, int> kUstawieniaEDeklaracje[] = {
    {"NIP-2", 17},    {"NIP-8", 58},   {"*PIT-4R", 21}, {"*PIT-8AR", 25},    {"*VAT-7 lub VAT-7K", 3},
    {"*VAT-8", 50},   {"*VAT-9M", 48}, {"*VAT-27", 45}, {"*VAT-27 (K)", 46}, {"*VAT-UE", 10},
    {"*VAT-UEK", 13}, {"VAT-R", 15},   {"VAT-Z", 36}};

const QString kUstawieniaPersonalia = QStringLiteral(
    "coalesce(U.NAZWISKO, '') || ' ' || coalesce(U.IMIE, '') || ' [' || coalesce(U.NAZWA, '') || ']'");

QVariant ustawieniaOpcja(const char* name, const QVariant& def, int companyId)
{
    return TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(name), def, TOpcjeSystemowe::KindNumber,
                                          TOpcjeSystemowe::ScopeCompany, companyId, 0);
}

void ustawieniaZapiszOpcje(const char* name, const QString& value, int companyId)
{
    TOpcjeSystemowe::ZapiszOpcje(QString::fromLatin1(name), value, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeCompany, companyId, 0);
}

QButtonGroup* ustawieniaRadioGroup(QObject* owner, QGroupBox* box, const char* name,
                                   const QStringList& captions)
{
    auto* group = new QButtonGroup(owner);
    group->setObjectName(QString::fromLatin1(name));
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (const QString& caption : captions) {
        auto* radio = new QRadioButton(caption, box);
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    return group;
}

QCheckBox* ustawieniaCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Puts the widget above the stretch that ends a column page.
void ustawieniaAddToColumn(QWidget* page, QWidget* widget)
{
    auto* column = qobject_cast<QBoxLayout*>(page->layout());
    int at = column->count();
    if (at > 0 && column->itemAt(at - 1)->spacerItem()) --at;
    column->insertWidget(at, widget);
}

void ustawieniaSetIndex(QButtonGroup* group, int index)
{
    if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

QString ustawieniaFlag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TUstawieniaFirmy::TUstawieniaFirmy(TFFirma* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("UstawieniaFirmy"));
    const char* const edits[] = {"eOdpowKsiega", "eOdpowVAT", "eOdpowST",
                                 "eOdpowPlace",  "eOdpowUPL", "eOdpowZBufora"};
    const char* const choose[] = {"bOdpowKsiega", "WFFolderBtn1", "WFFolderBtn2",
                                  "WFFolderBtn3", "WFFolderBtn9", "WFFolderBtn11"};
    const char* const clear[] = {"WFFolderBtn4", "WFFolderBtn5",  "WFFolderBtn6",
                                 "WFFolderBtn7", "WFFolderBtn10", "WFFolderBtn12"};
    const char* const labels[] = {"Księga",
                                  "VAT",
                                  "Środki trwałe",
                                  "Płace",
                                  "Osoba upoważniona do podpisywania e-deklaracji (figurująca na UPL-1)",
                                  "Akceptant"};

    // Pracownicy odpowiedzialni; the signing person of scope 5 is on "Elektroniczne".
    QWidget* persons = form->Pages.value(u'P');
    auto* personsBox = new QGroupBox(
        QStringLiteral("Pracownicy odpowiedzialni za prowadzenie poszczególnych ewidencji w firmie"),
        persons);
    auto* personsForm = new QFormLayout(personsBox);
    QWidget* electronic = form->Pages.value(u'l');
    auto* signerBox = new QWidget(electronic);
    auto* signerForm = new QFormLayout(signerBox);
    for (int i = 0; i < 6; ++i) {
        QWidget* parent = i == 4 ? signerBox : personsBox;
        Odpowiedzialni[i] = new QLineEdit(parent);
        Odpowiedzialni[i]->setObjectName(QString::fromLatin1(edits[i]));
        Odpowiedzialni[i]->setReadOnly(true);
        Odpowiedzialni[i]->setProperty("tag", 0);
        Wybierz[i] = new QToolButton(parent);
        Wybierz[i]->setObjectName(QString::fromLatin1(choose[i]));
        Wybierz[i]->setText(QStringLiteral("..."));
        Wybierz[i]->setProperty("tag", i + 1);
        Wyczysc[i] = new QToolButton(parent);
        Wyczysc[i]->setObjectName(QString::fromLatin1(clear[i]));
        Wyczysc[i]->setText(QStringLiteral("X"));
        Wyczysc[i]->setProperty("tag", i + 1);
        auto* row = new QHBoxLayout;
        row->addWidget(Odpowiedzialni[i], 1);
        row->addWidget(Wybierz[i]);
        row->addWidget(Wyczysc[i]);
        (i == 4 ? signerForm : personsForm)->addRow(QString::fromUtf8(labels[i]), row);
        const int scope = i + 1;
        connect(Wybierz[i], &QToolButton::clicked, this, [this, scope] {
            try {
                WybierzOdpowiedzialnego(scope);
            } catch (const Exception& e) {
                DataM->ApplicationException(m_form, e);
            }
        });
        connect(Wyczysc[i], &QToolButton::clicked, this, [this, scope] { WyczyscOdpowiedzialnego(scope); });
    }
    ustawieniaAddToColumn(persons, personsBox);

    // Dane ogólne.
    auto* general = qobject_cast<QFormLayout*>(form->Pages.value(u'o')->layout());
    ENIPIOSS = new QLineEdit(form->Pages.value(u'o'));
    ENIPIOSS->setObjectName(QStringLiteral("ENIPIOSS"));
    ENIPIOSS->setMaxLength(12);
    general->addRow(QStringLiteral("Numer IP dla procedury IOSS"), ENIPIOSS);
    cbZgodaNaREGON = ustawieniaCheckBox(form->Pages.value(u'o'), "cbZgodaNaREGON",
                                        QStringLiteral("Zgoda na przekazywanie danych z bazy REGON"));
    general->addRow(QString(), cbZgodaNaREGON);
    connect(cbZgodaNaREGON, &QCheckBox::clicked, m_form,
            [this] { m_form->COsobaFizycznaClick(cbZgodaNaREGON); });

    // Elektroniczne.
    ustawieniaAddToColumn(electronic, signerBox);
    cbPodpisujacySporzadzajacym =
        ustawieniaCheckBox(electronic, "cbPodpisujacySporzadzajacym",
                           QStringLiteral("jest również osobą upoważnioną do sporządzenia deklaracji"));
    cbDrukujUID = ustawieniaCheckBox(electronic, "cbDrukujUID",
                                     QStringLiteral("Na wydruku deklaracji drukuj nr referencyjny UID"));
    cbDrukujNaglowekUPO =
        ustawieniaCheckBox(electronic, "cbDrukujNaglowekUPO",
                           QStringLiteral("W nagłówku UPO drukuj dane firmy, typ deklaracji i okres"));
    cbDrukujUPO =
        ustawieniaCheckBox(electronic, "cbDrukujUPO", QStringLiteral("Drukuj UPO razem z deklaracją"));
    cbZapisaneJakoGotowe =
        ustawieniaCheckBox(electronic, "cbZapisaneJakoGotowe",
                           QStringLiteral("Zapisywane deklaracje od razu traktuj jako gotowe do podpisania"));
    auto* where = new QGroupBox(QStringLiteral("Nowoutworzone deklaracje :"), electronic);
    rgDokadEDeklaracje =
        ustawieniaRadioGroup(this, where, "rgDokadEDeklaracje",
                             {QStringLiteral("wysyłaj na serwer testowy"),
                              QStringLiteral("wysyłaj na serwer Ministerstwa Finansów (\"produkcyjny\")")});
    auto* used = new QGroupBox(QStringLiteral("Używaj następujących e-deklaracji"), electronic);
    auto* usedLayout = new QVBoxLayout(used);
    clKonfiguracjaEDeklaracji = new QListWidget(used);
    clKonfiguracjaEDeklaracji->setObjectName(QStringLiteral("clKonfiguracjaEDeklaracji"));
    usedLayout->addWidget(clKonfiguracjaEDeklaracji);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbPodpisujacySporzadzajacym, cbDrukujUID, cbDrukujNaglowekUPO,
                                         cbDrukujUPO, cbZapisaneJakoGotowe, where, used})
        ustawieniaAddToColumn(electronic, w);

    // Waluty.
    auto* differences =
        new QGroupBox(QStringLiteral("Ujemne różnice kursowe w przypadku opodatkowania ryczałtowego  "),
                      form->Pages.value(u'y'));
    cbPomijajUjemneRK = ustawieniaRadioGroup(
        this, differences, "cbPomijajUjemneRK",
        {QStringLiteral("Odejmuj od przychodów"), QStringLiteral("Nie księguj w ogóle")});
    ustawieniaAddToColumn(form->Pages.value(u'y'), differences);

    // VAT.
    QWidget* vat = form->Pages.value(u'V');
    auto* manual = new QGroupBox(vat);
    rgKsiegowanieReczne = ustawieniaRadioGroup(this, manual, "rgKsiegowanieReczne",
                                               {QStringLiteral("zgodnie z datą powstania obow. podatk."),
                                                QStringLiteral("zgodnie z datą dokumentu")});
    auto* proportional = new QGroupBox(vat);
    rgVAT7NettoZakupProp = ustawieniaRadioGroup(
        this, proportional, "rgVAT7NettoZakupProp",
        {QStringLiteral("całkowita wartość netto "), QStringLiteral("proporcjonalnie do odliczanego VAT")});
    auto* receipts = new QGroupBox(QStringLiteral("Korekta do faktur do paragonów"), vat);
    rgKorektaDoFVDoParag = ustawieniaRadioGroup(this, receipts, "rgKorektaDoFVDoParag",
                                                {QStringLiteral("Jednym zbiorczym zapisem korygującym"),
                                                 QStringLiteral("Do każdej faktury osobna korekta")});
    // Both options count only in periods without a JPK file.
    const auto jpkNote = [this](QGroupBox* box, const char* name) {
        auto* button = new QToolButton(box);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QStringLiteral("?"));
        // A note to be clicked, like the form's other information buttons: Tab passes it by, so
        // the keyboard stays on the options in the order they stand.
        button->setFocusPolicy(Qt::NoFocus);
        box->layout()->addWidget(button);
        connect(button, &QToolButton::clicked, this, [] {
            TaskMessageBox(64,
                           QStringLiteral("Ze względu na konieczność zachowania spójności między deklaracją VAT-7 "
                                          "(lub VAT-7K) z plikiem JPK, \r\nopcja ta brana jest pod uwagę tylko dla "
                                          "okresów, w którym nie jest sporządzany plik JPK.\r\nW pozostalych okresach "
                                          "wartości netto są mnożone przez współczynnik oraz prewspółczynnik "
                                          "odliczenia VAT."),
                           QStringLiteral("Opcja brana pod uwagę tylko dla okresów, w którym nie jest sporządzany "
                                          "plik JPK"));
        });
        return button;
    };
    sbNettoNieodliczone = jpkNote(proportional, "sbNettoNieodliczone");
    sbKorektaDoFVDoParag = jpkNote(receipts, "sbKorektaDoFVDoParag");
    cbUEKdoUEK = ustawieniaCheckBox(
        vat, "cbUEKdoUEK", QStringLiteral("Deklarację VAT-UEK twórz w odniesieniu do poprzedniej VAT-UEK"));
    cbUEKdoUEK->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{manual, proportional, receipts, cbUEKdoUEK})
        ustawieniaAddToColumn(vat, w);

    // ZUS, płace, umowy.
    QWidget* zus = form->Pages.value(u'Z');
    cbDrukujFGPFGS =
        ustawieniaCheckBox(zus, "cbDrukujFGPFGS", QStringLiteral("Drukuj na rachunkach FP i FGŚP"));
    auto* contracts = new QGroupBox(
        QStringLiteral(" Na umowach cywilnoprawnych zawieranych przez firmę - osobę fizyczną umieszczaj  "),
        zus);
    cbUCPNipCzyPesel =
        ustawieniaRadioGroup(this, contracts, "cbUCPNipCzyPesel",
                             {QStringLiteral("NIP firmy"), QStringLiteral("PESEL właściciela")});
    auto* ppk = new QGroupBox(QStringLiteral(" Miesiąc wpłaty składki PPK "), zus);
    rgMiesiacWplatyPPK = ustawieniaRadioGroup(
        this, ppk, "rgMiesiacWplatyPPK",
        {QStringLiteral("w miesiącu wypłaty z listy płac"), QStringLiteral("w następnym miesiącu")});
    for (QWidget* w : std::initializer_list<QWidget*>{cbDrukujFGPFGS, contracts, ppk})
        ustawieniaAddToColumn(zus, w);

    // Stawki VAT.
    QWidget* rates = form->Pages.value(u'k');
    auto* ratesCaption =
        new QLabel(QStringLiteral("      Wybierz stawki VAT, które będą używane w tej fimie"), rates);
    FTVStawkiVAT = new QTreeWidget(rates);
    FTVStawkiVAT->setObjectName(QStringLiteral("FTVStawkiVAT"));
    FTVStawkiVAT->setRootIsDecorated(false);
    FTVStawkiVAT->setHeaderLabels(
        {QStringLiteral("Stawka VAT"), QStringLiteral("Dokumenty pierwotne"), QStringLiteral("Korekty")});
    FTVStawkiVAT->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ustawieniaAddToColumn(rates, ratesCaption);
    ustawieniaAddToColumn(rates, FTVStawkiVAT);
}

TADOConnection& TUstawieniaFirmy::connection() const
{
    return *m_form->Connection();
}

QString TUstawieniaFirmy::Personalia(TADOConnection& connection, int userId)
{
    return connection
        .Scalar(QStringLiteral("select ") + kUstawieniaPersonalia +
                    QStringLiteral(" from KP_UZYTKOWNIK U where U.ID = :id"),
                {{QStringLiteral("id"), userId}})
        .toString();
}

void TUstawieniaFirmy::WybierzOdpowiedzialnego(int scope)
{
    const QString chosen = DataM->SelectFromBrowser(dormo::users::UserKind, QStringLiteral("0"));
    const int id = chosen.toInt();
    if (id == 0) return;
    const QVariant shown = connection().Scalar(QStringLiteral("select ") + kUstawieniaPersonalia +
                                                   QStringLiteral(" from KP_UZYTKOWNIK U where U.ID = :id"),
                                               {{QStringLiteral("id"), id}});
    if (shown.isNull()) return;
    Odpowiedzialni[scope - 1]->setText(shown.toString());
    Odpowiedzialni[scope - 1]->setProperty("tag", id);
}

void TUstawieniaFirmy::WyczyscOdpowiedzialnego(int scope)
{
    Odpowiedzialni[scope - 1]->clear();
    Odpowiedzialni[scope - 1]->setProperty("tag", 0);
}

void TUstawieniaFirmy::Wczytaj(int mode, int companyId)
{
    for (int scope = 1; scope <= 6; ++scope)
        WyczyscOdpowiedzialnego(scope);
    ENIPIOSS->clear();
    ustawieniaSetIndex(rgMiesiacWplatyPPK, 0);
    if (mode == 2) {
        for (int scope = 1; scope <= 6; ++scope)
            wczytajOdpowiedzialnego(scope, companyId);
        wczytajParametry(companyId);
        wczytajMiesiac24d(companyId);
    }
    wczytajOpcje(mode == 2, companyId);
    wczytajEDeklaracje(mode, companyId);
    wczytajStawkiVAT(mode, companyId);
}

void TUstawieniaFirmy::wczytajOdpowiedzialnego(int scope, int companyId)
{
    const dormo::db::Recordset row = connection().Query(
        QStringLiteral("select ") + kUstawieniaPersonalia +
            QStringLiteral(
                " as PERSONALIA, U.ID from KP_ODPOWIEDZIALNOSC O, KP_UZYTKOWNIK U where U.ID = "
                "O.IDPracownika and O.IDFirmy = :firma and O.Zakres = :zakres order by O.ID"),
        {{QStringLiteral("firma"), companyId}, {QStringLiteral("zakres"), scope}});
    if (!row->AtEnd()) {
        Odpowiedzialni[scope - 1]->setText(row->Value(0).toString());
        Odpowiedzialni[scope - 1]->setProperty("tag", row->Value(1).toInt());
    }
}

void TUstawieniaFirmy::wczytajParametry(int companyId)
{
    const dormo::db::Recordset row = connection().Query(
        QStringLiteral(
            "select NIP_IOSS, coalesce(KiedyPPK, 0) as KiedyPPK from KP_DANE_FIRMY where ID = :id"),
        {{QStringLiteral("id"), companyId}});
    if (!row->AtEnd()) {
        ENIPIOSS->setText(row->Value(0).toString());
        ustawieniaSetIndex(rgMiesiacWplatyPPK, row->Value(1).toInt());
    }
}

void TUstawieniaFirmy::wczytajOpcje(bool all, int companyId)
{
    const TOpcjeSystemowe::TNaPolaczeniu onForm(connection());
    const auto read = [companyId](const char* name, int def) { return ustawieniaOpcja(name, def, companyId).toInt(); };
    const std::pair<const char*, QCheckBox*> flags[] = {
        {"DrukujUID", cbDrukujUID},
        {"DrukujNaglowekUPO", cbDrukujNaglowekUPO},
        {"DrukujUPO", cbDrukujUPO},
        {"ZapisaneJakoGotowe", cbZapisaneJakoGotowe},
        {"PodpisujacySporzadzajacym", cbPodpisujacySporzadzajacym}};
    for (const auto& [name, box] : flags)
        box->setChecked(read(name, 1) == 1);
    ustawieniaSetIndex(rgDokadEDeklaracje, read("DokadEDeklaracje", 1));
    ustawieniaSetIndex(cbPomijajUjemneRK, read("PomijajUjemneRK", 0));
    ustawieniaSetIndex(rgKsiegowanieReczne, read("KsiegowanieReczne", 0));
    ustawieniaSetIndex(rgVAT7NettoZakupProp, read("VAT7NettoZakupProp", 1));
    ustawieniaSetIndex(rgKorektaDoFVDoParag, read("KorektaDoFVDoParag", 0));
    cbUEKdoUEK->setChecked(read("UEKdoUEK", 0) == 1);
    // A new company starts with these as the form made them.
    if (!all) {
        cbDrukujFGPFGS->setChecked(false);
        ustawieniaSetIndex(cbUCPNipCzyPesel, 0);
        cbZgodaNaREGON->setChecked(false);
        return;
    }
    cbDrukujFGPFGS->setChecked(read("DrukujFPFGSP", 0) == 1);
    ustawieniaSetIndex(cbUCPNipCzyPesel, read("NaUCPNipCzyPesel", 0));
    cbZgodaNaREGON->setChecked(read("ZgodaNaREGON", 0) == 1);
}

void TUstawieniaFirmy::wczytajMiesiac24d(int companyId)
{
    const QDate today = QDate::currentDate();
    QString text = today.toString(QStringLiteral("yyyyMM01"));
    {
        const TOpcjeSystemowe::TNaPolaczeniu onForm(connection());
        text = ustawieniaOpcja("Miesiac24dPDOF", text, companyId).toString();
    }
    bool ok = false;
    int year = text.left(4).toInt(&ok);
    if (!ok) year = today.year();
    int month = text.mid(4, 2).toInt(&ok);
    if (!ok || month < 1 || month > 12) month = today.month();
    // The monitoring starts in 2013 to 2015; 2100 means not monitored.
    if (year != 2100) year = std::clamp(year, 2013, 2015);
    m_form->cbNieMonitoruj->setChecked(year == 2100);
    // The switch shows or hides the month controls (and sets a year of its own).
    m_form->cbNieMonitorujClick();
    m_form->neMiesiac24dPDOF->setValue(year);
    m_form->cbMiesiac24dPDOF->setCurrentIndex(month - 1);
}

void TUstawieniaFirmy::wczytajEDeklaracje(int mode, int companyId)
{
    clKonfiguracjaEDeklaracji->clear();
    QList<int> used;
    if (mode == 2) {
        const dormo::db::Recordset rows = connection().Query(
            QStringLiteral(
                "select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'UzywajEDeklaracji' and "
                "UdzialowiecProgramFirma = 1 and IDFirmyUdzialowca = :firma"),
            {{QStringLiteral("firma"), companyId}});
        for (; !rows->AtEnd(); rows->Next())
            used << rows->Value(0).toString().trimmed().toInt();
    }
    for (const auto& [text, type] : kUstawieniaEDeklaracje) {
        const QString caption = QString::fromLatin1(text);
        const bool marked = caption.startsWith(u'*');
        auto* item = new QListWidgetItem(marked ? caption.mid(1) : caption, clKonfiguracjaEDeklaracji);
        item->setData(Qt::UserRole, type);
        item->setData(Qt::UserRole + 1, caption);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setSizeHint(QSize(0, 23));
        if (marked) item->setForeground(Qt::darkGreen);
        item->setCheckState(mode == 1 || used.contains(type) ? Qt::Checked : Qt::Unchecked);
    }
}

void TUstawieniaFirmy::wczytajStawkiVAT(int mode, int companyId)
{
    FTVStawkiVAT->clear();
    struct Row
    {
        const TStawkaVATPL* rate;
        bool pierwotne;
        bool korygujace;
    };
    std::vector<Row> rows;
    if (mode == 1) {
        for (int i = 0; i < StawkiVATPL.Count(); ++i) {
            const TStawkaVATPL* rate = StawkiVATPL.Stawka(i);
            if (rate && rate->UstawianaWFirmie)
                rows.push_back({rate, rate->DomyslnaDlaNowejFirmy, rate->DomyslnaDlaNowejFirmy});
        }
    } else {
        const dormo::db::Recordset stored = connection().Query(
            QStringLiteral("select IDStawki, Pierwotne, Korygujace from KP_STAWKI_VAT_AKTYWNOSC "
                           "where IDFirmy = :firma order by ID"),
            {{QStringLiteral("firma"), companyId}});
        for (; !stored->AtEnd(); stored->Next()) {
            const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoIndeksie(stored->Value(0).toInt());
            if (rate && rate->UstawianaWFirmie)
                rows.push_back({rate, stored->Value(1).toInt() != 0, stored->Value(2).toInt() != 0});
        }
        // Highest rate first.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.rate->Procent > b.rate->Procent; });
    }
    for (const Row& row : rows) {
        auto* item = new QTreeWidgetItem(FTVStawkiVAT);
        item->setText(0, row.rate->NazwaWidoczna());
        item->setData(0, Qt::UserRole, int(row.rate->Indeks));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(1, row.pierwotne ? Qt::Checked : Qt::Unchecked);
        item->setCheckState(2, row.korygujace ? Qt::Checked : Qt::Unchecked);
    }
}

bool TUstawieniaFirmy::StawkiVATWybrane() const
{
    if (!m_form->CPlatnikVAT->isChecked()) return true;
    bool primary = false;
    bool corrective = false;
    for (int i = 0; i < FTVStawkiVAT->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = FTVStawkiVAT->topLevelItem(i);
        primary = primary || item->checkState(1) == Qt::Checked;
        corrective = corrective || item->checkState(2) == Qt::Checked;
    }
    return primary && corrective;
}

bool TUstawieniaFirmy::Stawka65Wybrana() const
{
    for (int i = 0; i < FTVStawkiVAT->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = FTVStawkiVAT->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == 16 &&
            (item->checkState(1) == Qt::Checked || item->checkState(2) == Qt::Checked))
            return true;
    }
    return false;
}

void TUstawieniaFirmy::ZapiszOdpowiedzialnychIParametry(int companyId)
{
    TADOConnection& c = connection();
    const QVariantMap firm{{QStringLiteral("firma"), companyId}};
    c.Exec(QStringLiteral("delete from KP_ODPOWIEDZIALNOSC where IDFirmy = :firma"), firm);
    for (int scope = 1; scope <= 6; ++scope) {
        const int user = Odpowiedzialni[scope - 1]->property("tag").toInt();
        if (user != 0)
            c.Exec(QStringLiteral(
                       "insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (:firma, "
                       ":uzytkownik, :zakres)"),
                   {{QStringLiteral("firma"), companyId},
                    {QStringLiteral("uzytkownik"), user},
                    {QStringLiteral("zakres"), scope}});
    }
    c.Exec(QStringLiteral(
               "insert into KP_DANE_FIRMY (ID) select :firma where not exists (select 1 from KP_DANE_FIRMY "
               "where ID = :firma)"),
           firm);
    c.Exec(QStringLiteral("update KP_DANE_FIRMY set NIP_IOSS = :ioss, KiedyPPK = :ppk where ID = :firma"),
           {{QStringLiteral("firma"), companyId},
            {QStringLiteral("ioss"), ENIPIOSS->text()},
            {QStringLiteral("ppk"), std::max(rgMiesiacWplatyPPK->checkedId(), 0)}});
}

void TUstawieniaFirmy::ZapiszPozostale(int companyId)
{
    TADOConnection& c = connection();
    for (int i = 0; i < clKonfiguracjaEDeklaracji->count(); ++i) {
        const QListWidgetItem* item = clKonfiguracjaEDeklaracji->item(i);
        const QVariantMap key{{QStringLiteral("firma"), companyId},
                              {QStringLiteral("typ"), QString::number(item->data(Qt::UserRole).toInt())}};
        c.Exec(
            QStringLiteral("delete from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'UzywajEDeklaracji' and "
                           "UdzialowiecProgramFirma = 1 and IDFirmyUdzialowca = :firma and Wartosc = :typ"),
            key);
        if (item->checkState() == Qt::Checked)
            c.Exec(QStringLiteral(
                       "insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, IDUzytkownika, IDTypuWartosci, "
                       "Wartosc, IDFirmyUdzialowca, UdzialowiecProgramFirma) values ('UzywajEDeklaracji', 0, "
                       "1, :typ, :firma, 1)"),
                   key);
    }
    c.Exec(QStringLiteral("delete from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :firma"),
           {{QStringLiteral("firma"), companyId}});
    for (int i = 0; i < FTVStawkiVAT->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = FTVStawkiVAT->topLevelItem(i);
        c.Exec(QStringLiteral(
                   "insert into KP_STAWKI_VAT_AKTYWNOSC (IDFirmy, IDStawki, Pierwotne, Korygujace) values "
                   "(:firma, :stawka, :pierwotne, :korygujace)"),
               {{QStringLiteral("firma"), companyId},
                {QStringLiteral("stawka"), item->data(0, Qt::UserRole).toInt()},
                {QStringLiteral("pierwotne"), item->checkState(1) == Qt::Checked ? 1 : 0},
                {QStringLiteral("korygujace"), item->checkState(2) == Qt::Checked ? 1 : 0}});
    }
    zapiszOpcje(companyId);
}

void TUstawieniaFirmy::zapiszOpcje(int companyId)
{
    const TOpcjeSystemowe::TNaPolaczeniu onForm(connection());
    const auto index = [](const QButtonGroup* group) {
        return QString::number(std::max(group->checkedId(), 0));
    };
    const std::pair<const char*, QString> values[] = {
        {"DrukujUID", ustawieniaFlag(cbDrukujUID)},
        {"DrukujNaglowekUPO", ustawieniaFlag(cbDrukujNaglowekUPO)},
        {"DrukujUPO", ustawieniaFlag(cbDrukujUPO)},
        {"ZapisaneJakoGotowe", ustawieniaFlag(cbZapisaneJakoGotowe)},
        {"DokadEDeklaracje", index(rgDokadEDeklaracje)},
        {"KsiegowanieReczne", index(rgKsiegowanieReczne)},
        {"KorektaDoFVDoParag", index(rgKorektaDoFVDoParag)},
        {"VAT7NettoZakupProp", index(rgVAT7NettoZakupProp)},
        {"UEKdoUEK", ustawieniaFlag(cbUEKdoUEK)},
        {"PomijajUjemneRK", index(cbPomijajUjemneRK)},
        {"PodpisujacySporzadzajacym", ustawieniaFlag(cbPodpisujacySporzadzajacym)},
        {"DrukujFPFGSP", ustawieniaFlag(cbDrukujFGPFGS)},
        {"NaUCPNipCzyPesel", index(cbUCPNipCzyPesel)},
    };
    for (const auto& [name, value] : values)
        ustawieniaZapiszOpcje(name, value, companyId);
    // Year 2100 means not monitored, whatever year the hidden edit still holds.
    const int year = m_form->cbNieMonitoruj->isChecked() ? 2100 : m_form->neMiesiac24dPDOF->value();
    const QDate month(year, std::max(m_form->cbMiesiac24dPDOF->currentIndex(), 0) + 1, 1);
    ustawieniaZapiszOpcje("Miesiac24dPDOF", month.toString(QStringLiteral("yyyyMMdd")), companyId);
    if (Ctx && Ctx->GetState() == TContext::Company && TAktualnaFirma::ID == companyId)
        TAktualnaFirma::Miesiac24dPDOF = TDateTime(month);
    ustawieniaZapiszOpcje("ZgodaNaREGON", ustawieniaFlag(cbZgodaNaREGON), companyId);
}

void TUstawieniaFirmy::PoZapisie(int companyId)
{
    StawkiVATPL.WczytajAktywnosc(companyId, m_form->Connection());
}

#include "moc_CompanySettings.cpp"
