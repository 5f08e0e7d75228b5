#include "dormo/partners/EwidencjaB.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/IncomeTax.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

int IdEwidencjiBiezacej = 0;

namespace {

// The trees as data: level, text, register id (-1 a heading), tag.
const QList<TDrzewoEwidencji>& trees()
{
    static const QList<TDrzewoEwidencji> all{
    {"ProTree200001",
     {
         {0, "Składniki PIT-5", -1, 100},
         {1, "Odliczenia od dochodu", -1, 101},
         {2, "Art 26 Ust.1 Ustawy", -1, 102},
         {3, "35 - Straty poniesione w wyniku powodzi w lipcu 1997", 2000010035, 103},
         {3, "36 - Renty i inne trwałe ciężary", 2000010036, 104},
         {3, "37 - Zapłacone składki na ubezpieczenia", 2000010037, 105},
         {3, "38 - Składki na rzecz organizacji", 2000010038, 106},
         {3, "39 - Zwrot nienależnie pobranych emerytur i rent", 2000010039, 107},
         {3, "40 - Zwrot nienależnie pobranych świadczeń", 2000010040, 108},
         {3, "41 - Wydatki na cele rehabilitacyjne", 2000010041, 109},
         {3, "42 - Kwota obniżki za wydobywanie kopalin", 2000010042, 110},
         {3, "43 - Budowa budynku mieszkalnego wielorodzinnego wielorodzinnego po 1996", 2000010043, 111},
         {3, "44 - Darowizny", 2000010044, 112},
         {2, "Art 2 Ust. 1 i Art.3 Ustawy z 21.11.1996", -1, 113},
         {3, "45 - Budowa budynku mieszkalnego wielorodzinnego do 1996", 2000010045, 114},
         {2, "Wydatki mieszkaniowe z lat ubiegłych", -1, 115},
         {3, "47 - Nie zrealizowane ulgi mieszkaniowe", 2000010047, 116},
         {3, "48 - Wydatki na cele mieszkaniowe", 2000010048, 117},
         {2, "Inne odliczenia", -1, 118},
         {3, "50 - Inne", 2000010050, 119},
         {2, "Wydatki inwestycyjne", -1, 120},
         {3, "51 - Na podstawie Art 26a ustawy", 2000010051, 121},
         {3, "52 - Zgodne z Art 26a Ust. 13 pkt 1 ustawy", 2000010052, 122},
         {3, "53 - Premia inwestycyjna", 2000010053, 123},
         {3, "54 - Rozporządzenie RM z 24.01.1995", 2000010054, 124},
         {3, "55 - P. 10 w/w rozporządzenia", 2000010055, 125},
         {3, "57 - Inne wydatki", 2000010057, 126},
         {2, "Ulgi inwestycyjne", -1, 127},
         {3, "58 - Wydatki inwestycyjne na podstawie rozporządzenia RM z 24.01.1995", 2000010058, 128},
         {3, "59 - Wydatki inwestycyjne na podstawie rozporządzenia RM z 24.01.1994", 2000010059, 129},
         {3, "60 - Dodatkowa obniżka", 2000010060, 130},
         {3, "62 - Inne ulgi inwestycyjne", 2000010062, 131},
         {3, "64 - Dochód zwolniony od podatku", 2000010064, 132},
         {2, "Ustalenie podstawy obliczenia podatku/straty", -1, 133},
         {3, "66 - Dochód po utracie zwolnienia z tytułu ulg inwestycyjnych", 2000010066, 134},
         {3, "67 - Dochód po utracie zwolnienia z tytułu przepisów z 20.10.1994", 2000010067, 135},
         {3, "68 - Kwota dokonanych odliczeń, do których podatnik utracił prawo z Art.26a Ust 25", 2000010068, 136},
         {3, "70 - Kwota dokonanych odliczeń, do których podatnik utracił prawo", 2000010070, 137},
         {2, "Należny podatek", -1, 138},
         {3, "77 - Ulgi inwestycyjne przed dniem 1.01.1992", 2000010077, 139},
         {3, "78 - Ulgi za wyszkolenie uczniów", 2000010078, 140},
         {3, "80 - Inne ulgi", 2000010080, 141},
         {3, "91 - Składki na ubezpieczenie zdrowotne", 2000010091, 142},
         {3, "95 - Zapłacone zaliczki na podatek dochodowy", 2000010095, 143},
         {3, "96 - Należny zryczałtowany podatek dochodowy", 2000010096, 144},
     }},
    {"ProTree200101",
     {
         {0, "Składniki PIT-5", -1, 100},
         {1, "Dochód po odliczeniu dochodu zwolnionego i strat", -1, 101},
         {2, "32 - Dochód zwolniony od podatku", 2001010032, 102},
         {1, "Odliczenia do dochodu", -1, 103},
         {2, "Odliczenia od dochodu - Art 26 Ust.1 Ustawy", -1, 104},
         {3, "35 - Składki na ubezpieczenie społeczne", 2001010035, 105},
         {3, "36 - Odliczenia od dochodu", 2001010036, 106},
         {2, "Odliczenia od dochodu wydatków na budownictwo", -1, 107},
         {3, "37 - Wydatki poniesione w latach ubiegłych", 2001010037, 108},
         {3, "38 - Wydatki na kontynuację inwestycji rozpoczętych przed 1.01.2001", 2001010038, 109},
         {2, "Odliczenia od dochodu wydatków mieszkaniowych", -1, 110},
         {3, "39 - Wydatki poniesione w latach ubiegłych", 2001010039, 111},
         {3, "40 - Wydatki na kontynuację inwestycji rozpoczętych przed 1.01.1997", 2001010040, 112},
         {2, "Odliczenia wydatków mieszkaniowych z lat ubiegłych", -1, 113},
         {3, "41 - Przysługujące lecz niezrealizowane ulgi mieszkaniowe", 2001010041, 114},
         {3, "42 - Wydatki na cele mieszkaniowe", 2001010042, 115},
         {2, "Inne odliczenia", -1, 116},
         {3, "44 - Inne", 2001010044, 117},
         {2, "Odliczenia z tytułu wydatków inwestycyjnych", -1, 118},
         {3, "45 - Wydatki inwestycyjne do odliczenia, bez pokrycia w dochodzie za lata ubiegłe", 2001010045, 119},
         {3, "46 - Wydatki inwestycyjne i premia do odliczenia na podstawie art. 26a ustawy", 2001010046, 120},
         {2, "Dochód zwolniony od podatku", -1, 121},
         {3, "47 - Dochód zwolniony od podatku", 2001010047, 122},
         {2, "Ustalenie podstawy obliczenia podatku/straty", -1, 123},
         {3, "49 - Kwoty zwiększające podstawę opodatkowania/zmniejszające stratę", 2001010049, 124},
         {2, "Należny podatek", -1, 125},
         {3, "52 - Składki na ubezpieczenie zdrowotne", 2001010052, 126},
         {3, "53 - Ulgi inwestycyjne przed dniem 1.01.1992", 2001010053, 127},
         {3, "54 - Ulgi za wyszkolenie uczniów", 2001010054, 128},
     }},
    {"ProTree200301",
     {
         {0, "Składniki PIT-5", -1, 100},
         {1, "D. Dochód po odliczeniu dochodu zwolnionego i strat", -1, 101},
         {2, "31 - Dochód zwolniony od podatku", 2001010032, 102},
         {2, "Straty z lat ubiegłych", 2004010032, 103},
         {1, "E. Odliczenia od dochodu", -1, 104},
         {2, "E.1. Odliczenia od dochodu - Art 26 Ust.1 Ustawy", -1, 105},
         {3, "34 - Składki na ubezpieczenia społeczne", 2001010035, 106},
         {3, "35 - Odliczenia od dochodu", 2001010036, 107},
         {2, "E.2. Odliczenia od dochodu wydatków mieszkaniowych", -1, 108},
         {3, "36 - Wydatki poniesione w latach ubiegłych", 2001010039, 109},
         {3, "38 - Wydatki poniesione w roku podatkowym", 2003010038, 110},
         {2, "E.3 Inne odliczenia", -1, 111},
         {3, "40 - Inne odliczenia", 2001010044, 112},
         {1, "F. Odliczenie z tytułu wydatków inwestycyjnych", -1, 113},
         {2, "41 - Dodatkowa obniżka", 2001010045, 114},
         {2, "42 - Wydatki inwestycyjne i premia do odliczenia na podstawie art 26a ustawy", 2001010046, 115},
         {1, "G. Dochód zwolniony od podatku", -1, 116},
         {2, "43 - Dochód zwolniony od podatku", 2001010047, 117},
         {1, "I. Ustalenie podstawy obliczenia podatku", -1, 118},
         {2, "45 - Kwoty zwiększające podstawę opodatkowania/zmniejszające stratę", 2001010049, 119},
         {1, "J.2. Odliczenia od podatku", -1, 120},
         {2, "48 - Składki na ubezpieczenie zdrowotne", 2001010052, 121},
         {2, "49 - Ulgi inwestycyjne przed dniem 1.01.1992", 2001010053, 122},
         {2, "50 - Ulgi za wyszkolenie uczniów", 2001010054, 123},
         {2, "52 - Inne odliczenia", 2003010052, 124},
     }},
    {"ProTreeL2004",
     {
         {0, "Składniki PIT-5L", -1, 100},
         {1, "Straty z lat ubiegłych", 2004010032, 101},
         {1, "Składki na ubezpieczenie społeczne", 2001010035, 102},
         {1, "Kwoty zwiększające podstawę opodatkowania/zmniejszające zysk", 2001010049, 103},
         {1, "Składki na ubezpieczenie zdrowotne", 2001010052, 104},
     }},
    {"ProTree200501",
     {
         {0, "Składniki PIT-5", -1, 100},
         {1, "D.Dochód po odliczeniu dochodu zwolnionego i strat", -1, 101},
         {2, "31 - Dochód zwolniony od podatku", 2001010032, 102},
         {2, "32 - Straty z lat ubiegłych", 2004010032, 103},
         {1, "E.Odliczenia od dochodu", -1, 104},
         {2, "E.1. Odliczenia od dochodu - Art. 26 Ust. 1 ustawy", -1, 105},
         {3, "34 - Składki na ubezpieczenie społeczne", 2001010035, 106},
         {3, "35 - Odliczenia od dochodu", 2001010036, 107},
         {2, "E.2. Odliczenia od dochodu wydatków mieszkaniowych", -1, 108},
         {3, "37 - Wydatki mieszkaniowe", 2003010038, 109},
         {2, "E.3. Inne odliczenia", -1, 110},
         {3, "39 - Inne odliczenia", 2001010044, 111},
         {1, "F. Odliczenie z tytułu wydatków inwestycyjnych", -1, 112},
         {2, "40 - Dodatkowa obniżka", 2001010045, 113},
         {1, "G. Dochód zwolniony od podatku", -1, 114},
         {2, "41 - Dochód zwolniony od podatku", 2001010047, 115},
         {1, "I. Ustalenie podstawy obliczenia podatku", -1, 116},
         {2, "43 - Kwoty zwiększające podstawę opodatkowania/zmniejszające stratę", 2001010049, 117},
         {1, "J.2. Odliczenia od podatku", -1, 118},
         {2, "46 - Składki na ubezpieczenie zdrowotne", 2001010052, 119},
         {2, "47 - Ulgi inwestycyjne przed dniem 1.01.1992", 2001010053, 120},
         {2, "48 - Ulgi za wyszkolenie uczniów", 2001010054, 121},
         {2, "50 - Inne odliczenia", 2003010052, 122},
     }},
    {"ProTree2007",
     {
         {0, "Składniki formularza zaliczki na podatek dochodowy", -1, 100},
         {1, "D.Dochód po odliczeniu dochodu zwolnionego i strat", -1, 101},
         {2, "28 - Dochód zwolniony od podatku, w tym ulga dla pracujących emerytów, dla powracających z zagranicy, dla posiadających czworo dzieci", 2001010032, 102},
         {2, "29 - Straty z lat ubiegłych", 2004010032, 103},
         {1, "E.Odliczenia od dochodu", -1, 104},
         {2, "E.1. Odliczenia od dochodu - Art. 26 Ust. 1 ustawy", -1, 105},
         {3, "31 - Składki na ubezpieczenie społeczne odliczane <color=clRed> w ciągu roku <\\color>", 2001010035, 106},
         {3, "32 - Odliczenia od dochodu [PIT/O cz.B]", 2001010036, 107},
         {2, "E.2. Odliczenia od dochodu wydatków mieszkaniowych", -1, 108},
         {3, "34 - Wydatki mieszkaniowe [PIT/D cz.B1 i B3]", 2003010038, 109},
         {2, "E.3. Inne odliczenia", -1, 10},
         {3, "36 - Inne odliczenia", 2001010044, 111},
         {3, "36a Ulga dla klasy średniej", 2022010100, 112},
         {1, "F. Odliczenie z tytułu wydatków inwestycyjnych", -1, 113},
         {2, "37 - Dodatkowa obniżka", 2001010045, 114},
         {1, "G. Dochód zwolniony od podatku", -1, 115},
         {2, "38 - Dochód zwolniony od podatku", 2001010047, 116},
         {1, "I. Ustalenie podstawy obliczenia podatku", -1, 117},
         {2, "40 - Kwoty zwiększające podstawę opodatkowania/zmniejszające stratę", 2001010049, 118},
         {1, "J.2. Odliczenia od podatku", -1, 119},
         {2, "43 - Składki na ubezpieczenie zdrowotne <color=clRed> (odliczane do końca 2021)<\\color>", 2001010052, 120},
         {2, "44 - Ulgi inwestycyjne przed dniem 1.01.1992", 2001010053, 121},
         {2, "45 - Ulgi za wyszkolenie uczniów", 2001010054, 122},
         {2, "47 - Inne odliczenia [PIT/O cz.C, PIT/D cz.C]", 2003010052, 123},
         {1, "E.F. Składki na ubezpieczenia odliczane <color=clRed>tylko w zeznaniu rocznym<\\color>", -1, 124},
         {2, "48. Ubezpieczenie społeczne", 2013010056, 125},
         {2, "49. Ubezpieczenie zdrowotne (odliczane do końca 2021)", 2013010057, 126},
         {1, "Z. Inne pozycje związane z dochodami", -1, 127},
         {2, "98. Zwiększenie lub zmniejszenie podstawy ubezpieczenia zdrowotnego", 2022080101, 128},
         {2, "99. Składki na ubezpieczenie zdrowotne <color=clRed> (od 2022 roku)<\\color>", 2022010101, 129},
     }},
    {"ProTreeL2007",
     {
         {0, "Składniki formularza zaliczki na podatek dochodowy wg stawki 19%", -1, 100},
         {1, "Dochód zwolniony od podatku, w tym ulga dla pracujących emerytów, dla powracających z zagranicy, dla posiadających czworo dzieci", 2001010032, 101},
         {1, "Zwiększenie lub zmniejszenie podstawy ubezpieczenia zdrowotnego", 2022080101, 102},
         {1, "Straty z lat ubiegłych", 2004010032, 103},
         {1, "Składki na ubezpieczenie społeczne odliczane <color=clRed>w ciągu roku</color>", 2001010035, 104},
         {1, "Kwoty zwiększające podstawę opodatkowania/zmniejszające zysk", 2001010049, 105},
         {1, "Składki na ubezpieczenie zdrowotne odliczane <color=clRed>w ciągu roku</color> (do końca 2021)", 2001010052, 106},
         {1, "Składki na ubezpieczenie społeczne odliczane <color=clRed>tylko w zeznaniu rocznym</color>", 2013010056, 107},
         {1, "Składki na ubezpieczenie zdrowotne odliczane (do końca 2021)<color=clRed>tylko w zeznaniu rocznym</color>", 2013010057, 108},
         {1, "Odliczenia od dochodu [PIT/O cz.B]", 2001010036, 8},
         {1, "Składki na ubezpieczenie zdrowotne od 2022 roku", 2022010101, 110},
     }},
    {"ProTreeR200101",
     {
         {0, "Elementy obliczeń podatku zryczałtowanego", -1, 100},
         {1, "Odliczenia od przychodu", -1, 101},
         {2, "Ubezpieczenia społeczne", 2001011001, 102},
         {2, "Dochód zwolniony od podatku, w tym ulga dla pracujących emerytów, dla powracających z zagranicy, dla posiadających czworo dzieci", 2001010032, 103},
         {2, "Inne odliczenia", 2001011002, 104},
         {1, "Odliczenia od podatku", -1, 105},
         {2, "Ubezpieczenia zdrowotne (do 2021 roku)", 2001011101, 106},
         {2, "Inne odliczenia", 2001011102, 107},
         {1, "Inne pozycje związane z przychodami", -1, 108},
         {2, "Ubezpieczenie zdrowotne (od 2022 roku)", 2022010101, 109},
     }},
    };
    return all;
}

// Red markup of the newer trees: "<color=clRed>" up to "<\color>" or "</color>".
const QRegularExpression kRed(QStringLiteral("<color=clRed>(.*?)<[\\\\/]color>"));

QString plainText(const QString& text)
{
    QString plain = text;
    plain.replace(kRed, QStringLiteral("\\1"));
    return plain.simplified();
}

QString richText(const QString& text)
{
    QString html = text.toHtmlEscaped();
    // The markup survives escaping as "&lt;color=clRed&gt;".
    html.replace(QRegularExpression(QStringLiteral("&lt;color=clRed&gt;(.*?)&lt;[\\\\/]color&gt;")),
                 QStringLiteral("<span style=\"color:red\">\\1</span>"));
    return html;
}

constexpr int kIdRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

} // namespace

const TDrzewoEwidencji* DrzewoEwidencji(const QString& name)
{
    for (const TDrzewoEwidencji& tree : trees())
        if (name == QLatin1String(tree.Nazwa))
            return &tree;
    return nullptr;
}

int OstatniRokEwidencji()
{
    return QDate::currentDate().year() + 1;
}

QString WybierzDrzewo(const TWyborDrzewa& w)
{
    if (w.Sposob == 2)
        return QStringLiteral("ProTreeR200101");
    const int y = w.Rok;
    if (y == 2000 && w.Miesiac > 3)
        return QStringLiteral("ProTree200001");
    if (y == 2001 || y == 2002)
        return QStringLiteral("ProTree200101");
    if (y == 2003)
        return QStringLiteral("ProTree200301");
    if (y == 2004) {
        if (w.Typy2004.isEmpty())
            return w.Liniowy2004 ? QStringLiteral("ProTreeL2004") : QStringLiteral("ProTree200301");
        if (w.Typy2004.size() == 1 && w.Typy2004.first() == 9)
            return QStringLiteral("ProTreeL2004");
        return QStringLiteral("ProTree200301");
    }
    // A 2022 switch of the linear tax to the scale counts from July.
    const bool linear = w.Liniowy && !(y == 2022 && w.Miesiac >= 7 && w.XL_XS);
    if (y == 2005 || y == 2006)
        return linear ? QStringLiteral("ProTreeL2004") : QStringLiteral("ProTree200501");
    if (y >= 2007 && y <= w.OstatniRok)
        return linear ? QStringLiteral("ProTreeL2007") : QStringLiteral("ProTree2007");
    return {};
}

QList<int> KP_LataDanegoOpodatkowania(TADOConnection& connection, int idUdzialowca, int sposob)
{
    QList<int> years;
    const auto rows = connection.Query(
        QStringLiteral("select distinct Rok from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :udzialowiec and "
                       "(:sposob = 0 or Sposob_rozliczania_podatku = :sposob) order by Rok"),
        {{QStringLiteral("udzialowiec"), idUdzialowca}, {QStringLiteral("sposob"), sposob}});
    for (; rows && !rows->AtEnd(); rows->Next())
        years << rows->Value(0).toInt();
    return years;
}

TFEwidencjaB::TFEwidencjaB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FEwidencjaB"));
    setWindowTitle(QStringLiteral("Ewidencje"));
    LBig->setText(QStringLiteral("Ewidencje"));
    setMinimumWidth(650);
    BrowseDataSet->SqlSource = QStringLiteral(
        "select ID, DATA, DATA_ODLICZENIA, Opis, Kwota, Pozycja_w_PITo, PERSONALIA, ZAPLACONO, id_udzialowca, "
        "id_ewidencji from KP_V_POZYCJA_EWIDENCJI");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA");
    BrowseDataSet->SqlMainFilter = QStringLiteral("id_udzialowca = :udzialowiec and id_ewidencji = :ewidencja");
    YearColumn = QStringLiteral("DATA_ODLICZENIA");
    SetKind(Kind);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("DATA"), QStringLiteral("Data utw."), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("DATA_ODLICZENIA"), QStringLiteral("Rok/Miesiąc odliczenia/uiszczenia"), 110);
    DBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 150);
    DBGrid->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 90, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("Pozycja_w_PITo"), QStringLiteral("Powiązanie z PIT/O lub PIT/D"), 90);
    DBGrid->AddCol(QStringLiteral("PERSONALIA"), QStringLiteral("Współpracownik"), 150);
    DBGrid->AddCol(QStringLiteral("ZAPLACONO"), QStringLiteral("Zapłacono"), 70);
    // A yearly deduction (31 December) reads "Roczne za 2023", a monthly one "2023/03".
    TWFGridModel* model = DBGrid->Model();
    model->DisplayHook = [model](int row, const QString& field) -> std::optional<QString> {
        if (field != u"DATA_ODLICZENIA")
            return std::nullopt;
        const QVariant value = model->Value(row, field);
        QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (!date.isValid())
            date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (!date.isValid())
            return QString();
        if (date.month() == 12 && date.day() == 31)
            return QStringLiteral("Roczne za ") + QString::number(date.year());
        return date.toString(QStringLiteral("yyyy/MM"));
    };
    BRokFiltruj->show();
    BRokFiltruj->setToolTip(QStringLiteral("Pokaż tylko aktualny rok (data odliczenia) <F9>"));
    BWlasciwosciObiektu->show();
    BWlasciwosciObiektu->setToolTip(QStringLiteral("Pokaż właściwości dokumentu"));
    ELocate->hide();
    WFShortcutLocate->hide();
    BInstynkt->hide();

    // The tree of registers left of the items, with the register's description under them.
    ProTree = new QTreeWidget(PBrowser);
    ProTree->setObjectName(QStringLiteral("ProTree"));
    ProTree->setHeaderHidden(true);
    ProTree->setWordWrap(true);
    ProTree->setStyleSheet(QStringLiteral("QTreeWidget { background-color: rgb(255, 255, 239); }"));
    Splitter = new QSplitter(Qt::Horizontal, PBrowser);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    auto* browserLayout = static_cast<QHBoxLayout*>(PBrowser->layout());
    browserLayout->removeWidget(Panel2);
    Splitter->addWidget(ProTree);
    Splitter->addWidget(Panel2);
    FrWlasciwosciObiektu = new TFrWlasciwosciObiektu(this);
    Splitter->addWidget(FrWlasciwosciObiektu);
    FrWlasciwosciObiektu->hide();
    FrWlasciwosciObiektu->FollowList(BWlasciwosciObiektu, DBGrid, Kind);
    Splitter->setStretchFactor(1, 1);
    ProTree->setMinimumWidth(250);
    Splitter->setSizes({400, 450, 300});
    resize(900, 480);
    browserLayout->addWidget(Splitter, 1);
    LOpis = new QLabel(this);
    LOpis->setObjectName(QStringLiteral("LOpis"));
    LOpis->setWordWrap(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(PBrowser) + 1, LOpis);

    connect(ProTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { RunHandler([this, item] { ProTreeChanging(item); }); });
    PrzejmijOperacje([this] { BDodajClick(); }, [this] { BPoprawClick(); }, [this] { BUsunClick(); });
    m_partner = TAktualnyUdzialowiec::ID;
    BrowseDataSet->SetParam(QStringLiteral("udzialowiec"), m_partner);
    BrowseDataSet->SetParam(QStringLiteral("ewidencja"), -1);
}

TWyborDrzewa TFEwidencjaB::wybor() const
{
    TWyborDrzewa w;
    w.Rok = MiesiacAktualny.Rok;
    w.Miesiac = MiesiacAktualny.Miesiac;
    w.Sposob = m_method;
    w.OstatniRok = OstatniRokEwidencji();
    w.Liniowy = TPodatkiUdzialowca::GetCzyLiniowy() != 0;
    w.XL_XS = TPodatkiUdzialowca::GetXL_XS();
    if (w.Rok == 2004) {
        TADOConnection& db = *DataM->BrowseConnection;
        w.Liniowy2004 = dormo::database::CzyPodatekLiniowy(db, m_partner, 2004);
        // The declarations come with the declaration module; without its tables no template is
        // known and the linear test decides.
        if (!db.HasTable(QStringLiteral("KP_DEKLARACJA")) || !db.HasTable(QStringLiteral("KP_WZORZEC_DEKLARACJI")))
            return w;
        const auto rows = db.Query(
            QStringLiteral("select distinct W.TYP from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                           "D.ID_WZORCA where W.TYP in (1, 9) and D.MIESIAC_ROK >= :od and D.MIESIAC_ROK < :do and "
                           "D.ID_UDZIALOWCA = :udzialowiec"),
            {{QStringLiteral("od"), QDate(2004, 1, 1)},
             {QStringLiteral("do"), QDate(2005, 1, 1)},
             {QStringLiteral("udzialowiec"), m_partner}});
        for (; rows && !rows->AtEnd(); rows->Next())
            w.Typy2004 << rows->Value(0).toInt();
    }
    return w;
}

void TFEwidencjaB::buildTree(const TDrzewoEwidencji& tree)
{
    ProTree->clear();
    QTreeWidgetItem* parents[8] = {};
    const int year = MiesiacAktualny.Rok;
    for (const TWezelEwidencji& node : tree.Wezly) {
        auto* item = node.Poziom == 0 ? new QTreeWidgetItem(ProTree) : new QTreeWidgetItem(parents[node.Poziom - 1]);
        const QString text = QString::fromUtf8(node.Tekst);
        item->setText(0, plainText(text));
        item->setToolTip(0, plainText(text));
        item->setData(0, kIdRole, node.IdEwidencji);
        item->setData(0, kTagRole, node.Tag);
        parents[node.Poziom] = item;
        // Registers a year no longer has, or does not have yet.
        const bool hidden = (m_tree == u"ProTree2007" && node.Tag == 10 && year >= 2024) ||
                            (m_tree == u"ProTreeL2007" && node.Tag == 8 && year < 2019);
        item->setHidden(hidden);
        if (text.contains(QLatin1String("<color=clRed>"))) {
            auto* label = new QLabel(richText(text));
            label->setObjectName(QStringLiteral("lbWezel"));
            label->setWordWrap(true);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            item->setText(0, QString());
            item->setData(0, Qt::AccessibleTextRole, plainText(text));
            ProTree->setItemWidget(item, 0, label);
        }
    }
    ProTree->expandAll();
}

bool TFEwidencjaB::PokazEwidencje(int idEwidencji)
{
    m_single = idEwidencji >= 0;
    m_method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
    const TWyborDrzewa w = wybor();
    // Single-register mode takes the tree of the partner's method and year too, and then looks
    // for the register in it.
    m_tree = WybierzDrzewo(w);
    const TDrzewoEwidencji* tree = DrzewoEwidencji(m_tree);
    if (!tree) {
        MsgBoxAlert(QStringLiteral("Brak ewidencji dla roku ") + QString::number(w.Rok));
        return false;
    }
    buildTree(*tree);
    if (m_single) {
        setWindowTitle(QStringLiteral("Składniki deklaracji"));
        if (!WybierzEwidencje(idEwidencji)) {
            MsgBoxStop(QStringLiteral("Brak takiej ewidencji!"));
            return false;
        }
        ProTree->setVisible(false);
        ProTree->setEnabled(false);
        BRokFiltruj->hide();
        ContextSuffix = QStringLiteral(" 1");
        return true;
    }
    if (m_tree == u"ProTreeL2004")
        setWindowTitle(QStringLiteral("Ewidencje - składniki deklaracji PIT-5L"));
    else if (m_tree == u"ProTree2007" || m_tree == u"ProTreeL2007")
        setWindowTitle(QStringLiteral("Ewidencje - składniki formularza obliczeniowego zaliczki na podatek dochodowy"));
    ContextSuffix = QStringLiteral(" 0");
    ProTree->setCurrentItem(ProTree->topLevelItem(0));
    ProTreeChanging(ProTree->topLevelItem(0));
    return true;
}

bool TFEwidencjaB::WybierzEwidencje(int idEwidencji)
{
    for (QTreeWidgetItemIterator it(ProTree); *it; ++it)
        if ((*it)->data(0, kIdRole).toInt() == idEwidencji) {
            ProTree->setCurrentItem(*it);
            ProTreeChanging(*it);
            return true;
        }
    return false;
}

void TFEwidencjaB::FormShow()
{
    TFBrowser::FormShow();
    if (FrWlasciwosciObiektu->ReadState(PositionSection()))
        BWlasciwosciObiektu->setChecked(true);
    if (m_method == 1 && windowTitle().size() < 15)
        setWindowTitle(windowTitle() + QStringLiteral(" - składniki deklaracji PIT-5"));
    else if (m_method == 2 && !windowTitle().endsWith(QLatin1String(" - odliczenia")))
        setWindowTitle(windowTitle() + QStringLiteral(" - odliczenia"));
}

void TFEwidencjaB::closeEvent(QCloseEvent* event)
{
    TFBrowser::closeEvent(event);
    if (event->isAccepted())
        FrWlasciwosciObiektu->WriteState(PositionSection(), BWlasciwosciObiektu->isChecked());
}

void TFEwidencjaB::ProTreeChanging(QTreeWidgetItem* item)
{
    m_register = item ? item->data(0, kIdRole).toInt() : -1;
    const bool chosen = m_register > 0;
    if (!chosen)
        m_register = -1;
    DBGrid->setEnabled(chosen);
    DBGrid->setStyleSheet(chosen ? QStringLiteral("background-color: rgb(255, 255, 239);")
                                 : QStringLiteral("background-color: rgb(238, 238, 238);"));
    LOpis->setText(chosen ? DataM->BrowseConnection
                                ->Scalar(QStringLiteral("select OPIS from KP_EWIDENCJA where ID = :id"),
                                         {{QStringLiteral("id"), m_register}})
                                .toString()
                          : QString());
    BInsert->setEnabled(chosen);
    mDodaj->setEnabled(chosen);
    RefreshBrowser();
    FrWlasciwosciObiektu->FollowCurrentRow();
}

void TFEwidencjaB::ApplyFilter(bool reset)
{
    TFBrowser::ApplyFilter(reset);
    BrowseDataSet->SetParam(QStringLiteral("udzialowiec"), m_partner);
    BrowseDataSet->SetParam(QStringLiteral("ewidencja"), m_register);
    if (!BRokFiltruj->isHidden() && BRokFiltruj->isChecked()) {
        lbInfo->hide();
        return;
    }
    QStringList years;
    for (int year : KP_LataDanegoOpodatkowania(*DataM->BrowseConnection, m_partner, m_method))
        years << QString::number(year);
    lbInfo->setText(QStringLiteral("Filtr obejmuje lata: ") + years.join(QStringLiteral(", ")));
    lbInfo->show();
}

void TFEwidencjaB::BDodajClick()
{
    if (!DrzewoEwidencji(m_tree)) {
        MsgBoxAlert(QStringLiteral("Brak ewidencji dla roku ") + QString::number(MiesiacAktualny.Rok));
        return;
    }
    if (m_register <= 0 || !BInsert->isEnabled())
        return;
    BrowserMode = m_register;
    IdEwidencjiBiezacej = m_register;
    TFBrowser::BInsertClick();
    Zmieniono = !LastEditResult.isEmpty();
    if (ProTree->isEnabled())
        ProTree->setFocus();
}

void TFEwidencjaB::BPoprawClick()
{
    IdEwidencjiBiezacej = m_register;
    TFBrowser::BUpdateClick();
    Zmieniono = LastEditResult == u"1";
}

void TFEwidencjaB::BUsunClick()
{
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_ODLICZENIA"), QStringLiteral("KP_POZYCJA_EWIDENCJI"), m_partner,
                           QStringLiteral("ID"), QStringLiteral("ID_UDZIALOWCA"));
    TFBrowser::BDelClick();
    Zmieniono = LastDeleteResult;
}

void ShowPitRegisterItem(TFrWlasciwosciObiektu& panel, int id)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return;
    TWaitCursor wait;
    dormo::db::Recordset data;
    try {
        // Inner joins: an item whose register or partner is gone shows nothing.
        data = connection->Query(
            QStringLiteral("select P.ID, P.ID_UDZIALOWCA, E.OPIS as OpisEwidencji, P.OPIS as OpisWlasny, U.NAZWISKO, "
                           "U.IMIE_1, U.IMIE_2, P.DATA, P.DATA_ODLICZENIA, P.KWOTA from KP_POZYCJA_EWIDENCJI P join "
                           "KP_EWIDENCJA E on E.ID = P.ID_EWIDENCJI join KP_UDZIALOWIEC U on U.ID = P.ID_UDZIALOWCA "
                           "where P.ID = :id"),
            {{QStringLiteral("id"), id}});
    } catch (const Exception& e) {
        // An item that cannot be read shows nothing; the cause is in the event log.
        THandleException::SaveToEventLog(e, QStringLiteral("ShowPitRegisterItem"));
        return;
    }
    if (!data || data->AtEnd()) return;
    const dormo::db::Cursor& row = *data;
    QTreeWidgetItem* item = panel.AddTopCategory(QStringLiteral("Pozycja ewidencji PIT"));
    item->setExpanded(true);
    panel.AddFieldRow(item, row, QStringLiteral("OpisEwidencji"), 1, QStringLiteral("Opis ewidencji"));
    panel.AddFieldRow(item, row, QStringLiteral("OpisWlasny"), 1, QStringLiteral("Opis własny"));
    QTreeWidgetItem* partner = panel.AddCategoryRow(item, QStringLiteral("Udziałowiec"), 14);
    panel.AddFieldRow(partner, row, QStringLiteral("Nazwisko"), 1, QString());
    panel.AddFieldRow(partner, row, QStringLiteral("Imie_1"), 1, QStringLiteral("Pierwsze imię"));
    panel.AddFieldRow(partner, row, QStringLiteral("Imie_2"), 1, QStringLiteral("Drugie imię"));
    QTreeWidgetItem* values = panel.AddCategoryRow(item, QStringLiteral("Dane pozycji"), 2);
    panel.AddFieldRow(values, row, QStringLiteral("Data"), 3, QString());
    panel.AddFieldRow(values, row, QStringLiteral("DATA_ODLICZENIA"), 3, QStringLiteral("Data odliczenia"));
    panel.AddFieldRow(values, row, QStringLiteral("Kwota"), 8, QString());
}

void RegisterDeductionRegisters()
{
    TFrWlasciwosciObiektu::RegisterFilling(TFEwidencjaB::Kind, ShowPitRegisterItem);
    // "Składniki deklaracji PIT-5/5L" and "Odliczenia od podatku zryczaltowanego": the list mode.
    RegisterWindow(QStringLiteral("TFEwidencjaB"), [](QWidget* owner) {
        auto* window = new TFEwidencjaB(owner);
        if (!window->PokazEwidencje(-1)) {
            delete window;
            return 0;
        }
        window->PrepareBrowse(nullptr);
        window->ShowBrowser();
        return 1;
    });
    // The registers of the current partner as a list of its kind: one register when the mode is
    // its id (the document search shows an item in it), all of them as the menu opens them
    // otherwise. A register the partner's tree lacks has said so.
    RegisterBrowser({TFEwidencjaB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* {
        auto* window = new TFEwidencjaB(owner);
        if (!window->PokazEwidencje(BrowserMode > 0 ? BrowserMode : -1)) {
            delete window;
            throw EQuenta(QString());
        }
        return window;
    });
}

#include "moc_EwidencjaB.cpp"
