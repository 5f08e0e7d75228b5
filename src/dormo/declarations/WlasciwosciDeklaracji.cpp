#include "dormo/declarations/WlasciwosciDeklaracji.h"

#include <vector>

#include <QTreeWidgetItem>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/ledger/BufferMoves.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/DateTime.h"

namespace {

// The declaration and its template. The stored XML is not read here (it may run to megabytes):
// only its size and its beginning, for the row that names it; the verb shows the whole.
const char* const kDeklaracja =
    "select D.ID, D.Komentarz, W.NAZWA_TYPU || ' [' || cast(D.ID_WZORCA as varchar(9)) || ']' as NAZWA_TYPU, "
    "D.MIESIAC_ROK as Miesiac_Rok, D.Data_Do, coalesce(W.TYP, 0) as TYP, "
    "case when coalesce(D.ID_PRACOWNIKA, 0) <> 0 then (select P.NAZWISKO || ' ' || P.IMIE_1 from PRACOWNIK P "
    "where "
    "P.ID_PRACOWNIKA = D.ID_PRACOWNIKA) end as PRACOWNIK, "
    "case W.UdzialowiecProgramFirma when -1 then 'Udziałowca' else 'Firmy' end as TYP_WLASCICIELA, "
    "case W.UdzialowiecProgramFirma when -1 then (select U.NAZWISKO || ' ' || U.IMIE_1 from KP_UDZIALOWIEC U "
    "where "
    "U.ID = D.ID_UDZIALOWCA) else (select F.NAZWA_PELNA from FIRMA F where F.ID_FIRMY = D.ID_UDZIALOWCA) end "
    "as "
    "WLASCICIEL, "
    "D.ID_DOKUMENTU_FINANSOWEGO, D.ID_DOKUMENTU_FINANSOWEGO4KW, D.PODATNIK, D.Wlasciwa, D.Liczona, D.Flagi, "
    "D.DataWyslania, S.NAZWA, D.Serwer_ED, coalesce(nullif(D.STATUS, ''), ST.NAZWA) as STATUS, D.STATUS_KOD, "
    "D.UID, coalesce(D.BRAMKA, '') as BRAMKA, "
    "length(D.E_DEKLARACJA) as E_DEKLARACJA_ROZMIAR, substr(D.E_DEKLARACJA, 1, 400) as "
    "E_DEKLARACJA_POCZATEK, "
    "D.DataPrzyjecia, D.GodzinaPrzyjecia, D.PRZYJETO, D.UPO, D.DataWystawienia, D.GodzinaWystawienia, "
    "S.NAZWISKO || ' ' || S.IMIE || ' ' || S.NAZWA as PODPISUJACY, "
    "coalesce(W.KOMUNIKAT_DODATKOWY, '') as KOMUNIKAT_DODATKOWY, D.ID_WZORCA "
    "from KP_DEKLARACJA D left join KP_UZYTKOWNIK S on S.ID = D.ID_Podpisujacego "
    "left join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
    // The label of the state at the gateway the declaration went to, where no text is stored.
    "left join KP_STATUS_DEKLARACJI ST on ST.KOD = D.STATUS_KOD and ST.BRAMKA = case when D.BRAMKA = 'JPK' and "
    "D.STATUS_KOD between 100 and 499 then 'JPK' else 'ED' end "
    "where D.ID = :id";

// The attachment forms with their number. A form is named as the declaration type of the
// template whose form it is (the template's own type name for a type not in the list), else by
// its code.
const char* const kZalaczniki = "select coalesce((select coalesce(T.nazwa, W.NAZWA_TYPU) from "
                                "KP_WZORZEC_DEKLARACJI W left join KP_TYP_DEKLARACJI "
                                "T on T.typ = W.TYP where W.NazwaWzorca = Z.WARTOSC order by W.ID limit 1), "
                                "Z.WARTOSC) as WARTOSC, count(*) as "
                                "ILOSC "
                                "from KP_ZAPIS_DEKLARACJI Z where Z.ID_DEKLARACJI = :id and Z.ID_POLA = "
                                "'Formularz' and Z.POLE_ODNOSNIKA <> '000' "
                                "group by Z.WARTOSC order by 1";

// Whether the declaration takes its data from several outside sources: its form says so in the
// field "WieleZrodel".
const char* const kWieleZrodel =
    "select case when exists (select 1 from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and ID_POLA = "
    "'WieleZrodel' and WARTOSC = '1') then 1 else 0 end as L";

const char* const kPITRCV =
    "select coalesce(ZWERYFIKOWANA, 0) as ZWER from KP_D_PITRCV where ID_DEKLARACJI = :id";

// The id of the declaration a correction corrects, as its form keeps it.
const char* const kKorygowana = "select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id and "
                                "ID_POLA like 'UEKdoUE%' order by LP limit 1";
const char* const kOpisKorygowanej =
    "select WD.NAZWA_TYPU || ' z dn.' || KP_DataString(D.DATA, '.') || ' [' || cast(D.ID as varchar(10)) || "
    "']' "
    "from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI WD on WD.ID = D.ID_WZORCA where D.ID = :id";

const char* const kSzczegolyPIT =
    "select ID, IDWzorca, NazwaWzorca, Typ, Wlasciwa, IDWlasciciela, Miesiac_Rok, DataDo, Przychod, "
    "ZusSpoleczne, "
    "ZUSZdrowotne, PodstawaOpodatkowania, PodatekNalezny, SumaZaliczekNaleznych, SumaZaliczekWplaconych, "
    "Nadplata, "
    "DoZaplaty, Koszty, Dochod, Strata, PrzychodM, KosztyM, DochodM, ZusSpoleczneM, ZusZdrowotneM, "
    "SumaZaliczekNaleznychM, Zaplacono, POP_26I, POP_26I_LEFT from KP_D_PRZEGLADARKA where ID = :id";
const char* const kSzczegolyVAT =
    "select ID, Typ, NazwaWzorca, Wlasciwa, IDWlasciciela, Miesiac_Rok, DataDo, PodstawaOpodatkowania, "
    "PodatekNalezny, "
    "NadwyzkaZPoprzedniej, VATNabyciaST, VATNabyciaPozostale, VATDoOdliczenia, VATDoPrzeniesienia, "
    "NadwyzkaNaliczonegoNadNaleznym, DoZaplaty, IDWzorca from KP_D_PRZEGLADARKA where ID = :id";
const char* const kSzczegolyZPIT4 =
    "select ID, Typ, NazwaWzorca, Wlasciwa, IDWlasciciela, Miesiac_Rok, DataDo, PodatekStosunekPracy, "
    "PodatekUmowyZlecenia, PodatekUmowyZrycz, PodatekArt32, PodatekArt32Pobranie, PodatekRozliczenieRoku, "
    "PodatekZaliczenieNadplaty, PodatekZwrotNadplaty, PodatekPFRON, PodatekDoUS, PodatekTerminoweWplacanie, "
    "IDWzorca "
    "from KP_D_PRZEGLADARKA where ID = :id";
const char* const kSzczegolyRyczaltu = "select ID, Typ, NazwaWzorca, Wlasciwa, IDWlasciciela, Miesiac_Rok, "
                                       "DataDo, Przychod30, Przychod55, Przychod85, "
                                       "Przychod10, Przychod17, Przychod20, Przychod, ZusSpoleczne, "
                                       "ZUSZdrowotne, PodstawaOpodatkowania, PodatekNalezny, "
                                       "SumaZaliczekWplaconych, Nadplata, DoZaplaty, IDWzorca, POP_26I, "
                                       "POP_26I_LEFT from KP_D_PRZEGLADARKA where ID = :id";

bool hasRow(const dormo::db::Recordset& rows)
{
    return rows && !rows->AtEnd();
}

QVariant value(const dormo::db::Cursor& row, const char* column)
{
    const int index = row.ColumnIndex(QString::fromLatin1(column));
    return index < 0 ? QVariant() : row.Value(index);
}

// A stored date (ISO text) as a day; empty when there is none.
TDateTime storedDay(const QVariant& stored)
{
    if (stored.isNull()) return {};
    return TDateTime::FromIsoText(stored.toString().left(10)).value_or(TDateTime());
}

QString isoDay(const TDateTime& day)
{
    // Day 0 and the days before it are dates too; QDate writes them as the day numbers make them.
    return day.Date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The corrected declaration of a correction: its type, date and id; empty when the form keeps
// no number there (a value that is not a number names no declaration).
QString korygowana(int id)
{
    const dormo::db::Recordset field = TFrWlasciwosciObiektu::PanelRows(kKorygowana, id, "ShowDeclaration");
    if (!hasRow(field)) return {};
    bool number = false;
    const qlonglong corrected = field->Value(0).toString().trimmed().toLongLong(&number);
    if (!number) return {};
    const dormo::db::Recordset text = TFrWlasciwosciObiektu::PanelRows(kOpisKorygowanej, corrected, "ShowDeclaration");
    return hasRow(text) ? text->Value(0).toString() : QString();
}

// The art. 26i rows of the income tax, for the forms of the tax on the scale and the linear tax.
void art26i(TFrWlasciwosciObiektu& panel, const dormo::db::Cursor& row, QTreeWidgetItem* details)
{
    const int viewType = value(row, "Typ").toInt();
    if (viewType != 1 && viewType != 9) return;
    panel.AddFieldRow(details, row, QStringLiteral("POP_26I"), 8,
                      QStringLiteral("Zmiana podst op. z tyt. art 26i "));
    const double change = value(row, "POP_26I").toDouble();
    if (change < 0)
        panel.AddFieldRow(details, row, QStringLiteral("POP_26I_LEFT"), 8,
                          QStringLiteral("Kwota z tyt art 26i do późn. wykorz."));
    else if (change > 0)
        panel.AddFieldRow(details, row, QStringLiteral("POP_26I_LEFT"), 8,
                          QStringLiteral("Art 26i: kwota z poprz. dekl."));
}

struct Kwota
{
    const char* Caption;
    const char* Column;
};

// The amounts of a family of forms: its statement, the rows before the art. 26i rows and after.
struct Szczegoly
{
    const char* Sql;
    const char* Where;
    std::vector<Kwota> Before;
    std::vector<Kwota> After;
};

const Szczegoly kPIT{kSzczegolyPIT,
                     "ShowIncomeTaxDetails",
                     {{"Przychód", "Przychod"},
                      {"Ubezp. społ.", "ZusSpoleczne"},
                      {"", "Koszty"},
                      {"Dochód", "Dochod"},
                      {"", "Strata"}},
                     {{"Podst. opod.", "PodstawaOpodatkowania"},
                      {"Podatek należny", "PodatekNalezny"},
                      {"Zaliczki należne", "SumaZaliczekNaleznych"},
                      {"Zaliczki wpłacone", "SumaZaliczekWplaconych"},
                      {"Nadpłata", "Nadplata"},
                      {"Do zapłaty", "DoZaplaty"},
                      {"Zapłacono", "Zaplacono"}}};
const Szczegoly kRyczalt{
    kSzczegolyRyczaltu,
    "ShowFlatRateTaxDetails",
    {{"Przychód", "Przychod"}, {"Ubezp. społ.", "ZusSpoleczne"}, {"Ubezp. zdrow.", "ZUSZdrowotne"}},
    {{"Podst. opod.", "PodstawaOpodatkowania"},
     {"Podatek należny", "PodatekNalezny"},
     {"Zaliczki wpłacone", "SumaZaliczekWplaconych"},
     {"Nadpłata", "Nadplata"},
     {"Do zapłaty", "DoZaplaty"}}};
const Szczegoly kVAT{kSzczegolyVAT,
                     "ShowVatDeclarationDetails",
                     {{"Podstawa opodatk.", "PodstawaOpodatkowania"},
                      {"Podatek należny", "PodatekNalezny"},
                      {"Nadwyzka z poprz.", "NadwyzkaZPoprzedniej"},
                      {"VAT od nabycia ŚT", "VATNabyciaST"},
                      {"VAT pozostałe zakupy", "VATNabyciaPozostale"},
                      {"VAT do odliczenia", "VATDoOdliczenia"},
                      {"Do przeniesienia", "VATDoPrzeniesienia"},
                      {"Nadwyżka naliczonego", "NadwyzkaNaliczonegoNadNaleznym"},
                      {"Do zapłaty", "DoZaplaty"}},
                     {}};
const Szczegoly kZPIT4{kSzczegolyZPIT4,
                       "ShowWithheldTaxDetails",
                       {{"Zal. ze stos. pracy", "PodatekStosunekPracy"},
                        {"Zal.z umów cyw.-praw.", "PodatekUmowyZlecenia"},
                        {"Zal.z umów zrycz.", "PodatekUmowyZrycz"},
                        {"Zal.z art.32 ust.2", "PodatekArt32"},
                        {"Kwota w zw. z ogr. z art.32 ust.2", "PodatekArt32Pobranie"},
                        {"Kwota z rozl. za ub. rok", "PodatekRozliczenieRoku"},
                        {"Kwota z nadpł. za ub. rok", "PodatekZaliczenieNadplaty"},
                        {"Zwrot nadpł. za ub. rok", "PodatekZwrotNadplaty"},
                        {"Świadczenia FP, FS i FGŚP", "PodatekPFRON"},
                        {"Wpłata do US", "PodatekDoUS"},
                        {"Kwota z tyt. termin. wpłat pod. doch.", "PodatekTerminoweWplacanie"}},
                       {}};
const Szczegoly kPITRC{kSzczegolyRyczaltu,
                       "ShowPitRcDetails",
                       {{"Przychód", "Przychod"},
                        {"Ubezp. społ.", "ZusSpoleczne"},
                        {"Ubezp. zdr. w KUP", "ZUSZdrowotne"},
                        {"Podatek należny", "PodatekNalezny"},
                        {"Do zapłaty", "DoZaplaty"}},
                       {}};

// The amounts under the details row; without a row of amounts the details row is hidden. The
// art. 26i rows stand between the two parts where the form has them.
void showDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details, const Szczegoly& family,
                 bool withArt26i)
{
    const dormo::db::Recordset rows = TFrWlasciwosciObiektu::PanelRows(family.Sql, id, family.Where);
    if (!hasRow(rows)) {
        panel.HideRow(details);
        return;
    }
    for (const Kwota& k : family.Before)
        panel.AddFieldRow(details, *rows, QString::fromLatin1(k.Column), 8, QString::fromUtf8(k.Caption));
    if (withArt26i) art26i(panel, *rows, details);
    for (const Kwota& k : family.After)
        panel.AddFieldRow(details, *rows, QString::fromLatin1(k.Column), 8, QString::fromUtf8(k.Caption));
}

} // namespace

void ShowIncomeTaxDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details)
{
    showDetails(panel, id, details, kPIT, true);
}

void ShowFlatRateTaxDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details)
{
    showDetails(panel, id, details, kRyczalt, true);
}

void ShowVatDeclarationDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details)
{
    showDetails(panel, id, details, kVAT, false);
}

void ShowWithheldTaxDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details)
{
    showDetails(panel, id, details, kZPIT4, false);
}

void ShowPitRcDetails(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* details)
{
    showDetails(panel, id, details, kPITRC, false);
}

void ShowDeclarationDetails(TFrWlasciwosciObiektu& panel, int id, int templateType, QTreeWidgetItem* details)
{
    switch (templateType) {
    case 1:
    case 9:
    case 23:
    case 24:
        ShowIncomeTaxDetails(panel, id, details);
        break;
    case 3:
    case 503:
        ShowVatDeclarationDetails(panel, id, details);
        break;
    case 4:
        ShowWithheldTaxDetails(panel, id, details);
        break;
    case 22:
        ShowFlatRateTaxDetails(panel, id, details);
        break;
    case 505:
        ShowPitRcDetails(panel, id, details);
        break;
    default:
        break;
    }
}

void ShowDeclaration(TFrWlasciwosciObiektu& panel, int id, QTreeWidgetItem* parent)
{
    TWaitCursor wait;
    const dormo::db::Recordset main = TFrWlasciwosciObiektu::PanelRows(kDeklaracja, id, "ShowDeclaration");
    const dormo::db::Recordset attachments = TFrWlasciwosciObiektu::PanelRows(kZalaczniki, id, "ShowDeclaration");
    const dormo::db::Recordset sources = TFrWlasciwosciObiektu::PanelRows(kWieleZrodel, id, "ShowDeclaration");
    const bool severalSources = hasRow(sources) && sources->Value(0).toInt() != 0;
    if (!hasRow(main)) return;
    const dormo::db::Cursor& row = *main;
    const int type = value(row, "TYP").toInt();
    bool verified = false;
    if (type == 505) {
        const dormo::db::Recordset check = TFrWlasciwosciObiektu::PanelRows(kPITRCV, id, "ShowDeclaration");
        verified = hasRow(check) && check->Value(0).toInt() != 0;
    }
    const int status = value(row, "STATUS_KOD").toInt();

    QTreeWidgetItem* declaration =
        panel.AddCategoryRow(parent, QStringLiteral("Deklaracja/formularz [%1]").arg(id), 0);
    declaration->setExpanded(true);
    panel.AddFieldRow(declaration, row, QStringLiteral("Nazwa_Typu"), 1, QStringLiteral("Typ deklaracji"));
    panel.AddFieldRow(declaration, row, QStringLiteral("Typ_Wlasciciela"), 1,
                      QStringLiteral("Deklaracja dotyczy"));
    panel.AddFieldRow(declaration, row, QStringLiteral("Wlasciciel"), 1, QStringLiteral(" "));
    panel.AddFieldRow(declaration, row, QStringLiteral("Komentarz"), 1, QString());
    panel.AddGroupRow(declaration, QStringLiteral("Zewnętrzne źródła danych"),
                      severalSources ? QStringLiteral("TAK") : QStringLiteral("NIE"), 0);
    panel.AddGroupRow(declaration, QStringLiteral("Zweryfikowana (tylko PIT-RC)"),
                      verified ? QStringLiteral("TAK") : QStringLiteral("Nie lub nie dotyczy"), 0);
    if (type == 13) new QTreeWidgetItem(declaration, {QStringLiteral("Korygująca do"), korygowana(id)});
    panel.AddFieldRow(declaration, row, QStringLiteral("Wlasciwa"), 10,
                      QStringLiteral("Właściwa (ostateczna)"));
    panel.AddFieldRow(declaration, row, QStringLiteral("Liczona"), 10,
                      QStringLiteral("Automatycznie liczona"));
    if (!value(row, "PRACOWNIK").isNull())
        panel.AddFieldRow(declaration, row, QStringLiteral("Pracownik"), 1, QString());
    if (!value(row, "KOMUNIKAT_DODATKOWY").toString().isEmpty())
        panel.AddFieldRow(declaration, row, QStringLiteral("KOMUNIKAT_DODATKOWY"), 1,
                          QStringLiteral("Informacje dodatkowe"));

    QTreeWidgetItem* period = panel.AddCategoryRow(declaration, QStringLiteral("Okres deklaracji"), 12);
    const QVariant from = value(row, "Miesiac_Rok");
    const QString fromText = from.isNull() ? QString() : isoDay(storedDay(from));
    new QTreeWidgetItem(
        period, {QStringLiteral("Od dnia"), fromText.isEmpty() || fromText == QLatin1String("1899-12-31")
                                                ? QStringLiteral("Brak informacji")
                                                : fromText});
    const QVariant to = value(row, "Data_Do");
    new QTreeWidgetItem(
        period, {QStringLiteral("Do dnia"),
                 to.isNull() ? isoDay(TDataCzas::KoniecMiesiaca(storedDay(from))) : isoDay(storedDay(to))});
    period->setExpanded(true);

    if (const QVariant document = value(row, "ID_DOKUMENTU_FINANSOWEGO"); !document.isNull())
        panel.ShowFinancialDocument(document.toInt(), declaration);

    ShowDeclarationDetails(panel, id, type,
                           panel.AddCategoryRow(declaration, QStringLiteral("Szczegóły deklaracji"), 20));

    if (hasRow(attachments)) {
        QTreeWidgetItem* forms = panel.AddTopCategory(QStringLiteral("Załączniki"));
        int total = 0;
        for (; !attachments->AtEnd(); attachments->Next()) {
            const int count = attachments->Value(1).toInt();
            total += count;
            new QTreeWidgetItem(forms, {attachments->Value(0).toString(), QString::number(count)});
        }
        forms->setText(1, QString::number(total));
        forms->setExpanded(true);
    }

    if (status != 0 && type < 500 && status != 902) {
        QTreeWidgetItem* filing = panel.AddTopCategory(QStringLiteral("E-deklaracja"));
        const int flags = value(row, "Flagi").toInt();
        if (TAlgoTools::GetBit(flags, 1))
            panel.AddGroupRow(filing, QStringLiteral("Weryfikacja struktury"),
                              TAlgoTools::GetBit(flags, 2) ? QStringLiteral("przez serwer MF")
                                                           : QStringLiteral("lokalna"),
                              0);
        // The size and the first line of the stored XML; "Pokaż deklarację w postaci XML" shows it whole.
        const QVariant size = value(row, "E_DEKLARACJA_ROZMIAR");
        new QTreeWidgetItem(
            filing,
            {QStringLiteral("E-deklaracja"),
             size.isNull() ? QString()
                           : value(row, "E_DEKLARACJA_POCZATEK").toString().section(u'\n', 0, 0).trimmed() +
                                 QStringLiteral(" (%1 znaków)").arg(size.toLongLong())});
        panel.AddFieldRow(filing, row, QStringLiteral("DataWyslania"), 1, QStringLiteral("Wysłano dn."),
                          QStringLiteral("nie wysłano"));
        panel.AddFieldRow(filing, row, QStringLiteral("PODPISUJACY"), 1, QStringLiteral("Osoba podpisująca"),
                          QStringLiteral("brak"));
        panel.AddGroupRow(filing, QStringLiteral("Serwer docelowy"),
                          value(row, "Serwer_ED").toString() == QLatin1String("T")
                              ? QStringLiteral("testowy")
                              : QStringLiteral("Ministerstwa Finansów"),
                          0);
        panel.AddGroupRow(filing, QStringLiteral("Bramka"),
                          value(row, "BRAMKA").toString() == QLatin1String("JPK") ? QStringLiteral("JPK")
                                                                                   : QStringLiteral("e-Deklaracje"),
                          0);
        panel.AddFieldRow(filing, row, QStringLiteral("Status"), 1, QStringLiteral("Status"));
        panel.AddFieldRow(filing, row, QStringLiteral("STATUS_KOD"), 1, QStringLiteral("Kod statusu"));
        if (!value(row, "UID").toString().trimmed().isEmpty()) {
            panel.AddFieldRow(filing, row, QStringLiteral("UID"), 1, QStringLiteral("UID"));
            panel.AddFieldRow(filing, row, QStringLiteral("DataPrzyjecia"), 1,
                              QStringLiteral("Data przyjęcia deklaracji"));
            panel.AddFieldRow(filing, row, QStringLiteral("GodzinaPrzyjecia"), 1,
                              QStringLiteral("Godzina przyjęcia deklaracji"));
            panel.AddFieldRow(filing, row, QStringLiteral("PRZYJETO"), 1,
                              QStringLiteral("Deklaracja przyjęta "));
            if (!value(row, "UPO").isNull()) {
                panel.AddFieldRow(filing, row, QStringLiteral("UPO"), 1, QStringLiteral("UPO "));
                panel.AddFieldRow(filing, row, QStringLiteral("DataWystawienia"), 2,
                                  QStringLiteral("Dzień wystawienia "), {}, 10, 1);
                panel.AddFieldRow(filing, row, QStringLiteral("GodzinaWystawienia"), 1,
                                  QStringLiteral("Godzina wystawienia "));
            }
        }
        filing->setExpanded(true);
    }
    if (status != 0) panel.AddVerb(QStringLiteral("Pokaż deklarację w postaci XML"), PokazXMLDeklaracjiVerb);
}

void RegisterDeclarationProperties()
{
    TFrWlasciwosciObiektu::RegisterFilling(
        DeclarationKinds::Deklaracja,
        [](TFrWlasciwosciObiektu& panel, int id) { ShowDeclaration(panel, id, nullptr); });
    TFrWlasciwosciObiektu::RegisterVerb(
        PokazXMLDeklaracjiVerb, [](TFrWlasciwosciObiektu&, int id) { Dormos::PokazXMLEDeklaracji(id); });
}
