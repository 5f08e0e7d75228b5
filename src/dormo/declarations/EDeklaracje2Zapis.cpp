#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "dormo/declarations/EDeklaracje2Skrypty.h"

#include <QDir>
#include <QRegularExpression>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/EDeklaracje.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& polaczenieZapisu() { return *DataM->EditConnection; }

// The lists over stored declarations and their details, which a save or a print changes.
const TKindSet kListyDeklaracji{30, 89, 90, 91, 92, 98, 99, 180, 185};

QString dzien(TDateTime d) { return d.IsEmpty() ? QString() : d.Date().toString(Qt::ISODate); }

QVariant dzienLubNull(TDateTime d)
{
    return d.IsEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(dzien(d));
}

// Whose e-filing options the save reads: the partner in a partner's context, else the employee
// of an employee's declaration, else the company.
struct TWlascicielOpcji
{
    int Id = 0;
    int Rodzaj = RodzajWlasciciela::Firma;
};

bool kontekstUdzialowca() { return Ctx && Ctx->GetState() == TContext::Partner; }

TWlascicielOpcji wlascicielOpcji(int idPracownika)
{
    if (kontekstUdzialowca())
        return {TAktualnyUdzialowiec::ID, RodzajWlasciciela::Udzialowiec};
    if (idPracownika != 0)
        return {idPracownika, RodzajWlasciciela::Pracownik};
    return {TAktualnaFirma::ID, RodzajWlasciciela::Firma};
}

int opcjaWlasciciela(const char* nazwa, const TWlascicielOpcji& w)
{
    return TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(nazwa), 0, TOpcjeSystemowe::KindNumber, w.Rodzaj, w.Id, 0)
        .toInt();
}

// The period texts a form of a year's information gives (PDataOd, PDataDo): dates, or nothing
// is written.
QString dataOkresuZFormularza(const QString& nazwa, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (auto iso = TDateTime::FromIsoText(t.left(10)); iso && t.size() >= 10)
        return dzien(*iso);
    const QDate polska = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (polska.isValid())
        return polska.toString(Qt::ISODate);
    throw EQuenta(QStringLiteral("Okres deklaracji (%1) nie jest datą: \"%2\".\nDeklaracja nie została zapisana.")
                      .arg(nazwa, tekst));
}

// Types whose period starts on the day the form gives, not on the first of its month.
bool okresOdDnia(int typ)
{
    switch (typ) {
    case 16: case 17: case 18: case 19: case 20: case 40: case 41: case 58:
    case 501: case 504: case 505: case 506: case 507: case 508:
        return true;
    default:
        return false;
    }
}

bool okresZFormularza(int typ) { return typ == 7 || typ == 44; }

QString bezKoncowychOdstepow(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] <= u' ')
        --n;
    s.truncate(n);
    return s;
}

// What electronic filing leaves in a declaration: the signed version, the receipt and its fields.
const QString kCzyscPodpisIPotwierdzenie = QStringLiteral(
    "E_DEKLARACJA_SGN = '', NazwaPodmiotu = '', SkrotDokumentu = '', SkrotStruktury = '', NIP = '', "
    "StempelCzasowy = '', DataPrzyjecia = '', NazwaStrukturyLogicznej = '', GodzinaPrzyjecia = '', UID = '', "
    "Przyjeto = ''");

} // namespace

void PrzygotujSilnikFormularzy()
{
    QWidget* glowne = MainFormHooks ? MainFormHooks->MainWindow() : nullptr;
    LoadFormsLibrary(glowne);
    const QString folder = TFolders().GetAplikacji() + QStringLiteral("/Formularze/");
    formsSetProjectsPath(folder);
    formsSetConfigPath(folder);
    formsSetConnectionType(1, QString());
    formsSetCountProcedureName(QStringLiteral("KP_D_DeklaracjaOblicz"));
    formsSetStoreConfigProcedureName(QStringLiteral("kp_set_parametr_deklaracji"));
    dormo::forms::TSilnikFormularzy& silnik = dormo::forms::SilnikFormularzy();
    silnik.SetRunner([](dormo::forms::TSilnikFormularzy& s) { return PokazFormularzDeklaracji(s); });
    silnik.SetPreview([](dormo::forms::TSilnikFormularzy& s) { PokazPodgladDeklaracji(s); });
    // The only actions a message's button may run: the form's own.
    silnik.SetHostAction(QStringLiteral("Oblicz"), [] { dormo::forms::SilnikFormularzy().Compute(); });
    silnik.SetHostAction(QStringLiteral("Sprawdz"), [] { dormo::forms::SilnikFormularzy().Check(); });
    silnik.SetExternalProcedure(&ProceduraZewnetrzna);
}

void ZacznijNowaDeklaracje(const QString& formularz)
{
    formsAddModule(formularz);
    formsAddValue(QStringLiteral("PWlasciwa"), QStringLiteral("1"));
    formsAddValue(QStringLiteral("PTrybAutomatyczny"), QStringLiteral("1"));
    // The attachments the form file lists come with a new declaration: the books fill them.
    QStringList zalaczniki;
    const auto& modules = dormo::forms::SilnikFormularzy().Modules();
    if (!modules.empty())
        for (size_t i = 1; i < modules.back().form->modules.size(); ++i)
            zalaczniki << modules.back().form->modules[i].name;
    for (const QString& zalacznik : zalaczniki)
        formsAddModule(zalacznik);
}

QList<int> IdentyfikatoryZaznaczonych(const QString& zaznaczone)
{
    QList<int> ids;
    for (const QString& pozycja : zaznaczone.split(u',', Qt::SkipEmptyParts)) {
        bool liczba = false;
        const int id = pozycja.trimmed().toInt(&liczba);
        if (!liczba)
            throw Exception(QStringLiteral("Niepoprawna lista zaznaczonych deklaracji: ") + zaznaczone);
        ids << id;
    }
    return ids;
}

int OdczytajDeklaracje(int idDeklaracji, bool upo, bool drukuj, const QString& zaznaczone)
{
    const QVariant wzorzec = polaczenieZapisu().Scalar(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"),
                                             {{QStringLiteral("id"), idDeklaracji}});
    // The marked declarations are read as one batch, the one asked for among them.
    QList<int> czytane = IdentyfikatoryZaznaczonych(zaznaczone);
    if (!czytane.contains(idDeklaracji))
        czytane.prepend(idDeklaracji);
    const dormo::db::Procedure& odczyt = dormo::db::RequireProcedure(QStringLiteral("KP_D_DeklaracjaOdczyt"));
    std::vector<dormo::db::RowSet> wyniki;
    for (const int id : czytane) {
        TParameters parametry;
        parametry.CreateParameter(QStringLiteral("@IdDeklaracji"), ftInteger, pdInput, 0, id);
        parametry.CreateParameter(QStringLiteral("@IdUzytkownika"), ftInteger, pdInput, 0, TAktualnyUzytkownik::ID);
        parametry.CreateParameter(QStringLiteral("@UPO"), ftInteger, pdInput, 0, upo ? 1 : 0);
        parametry.CreateParameter(QStringLiteral("@Drukuj"), ftInteger, pdInput, 0, drukuj ? 1 : 0);
        auto zestaw = dormo::db::CallProcedure(polaczenieZapisu(), odczyt, parametry);
        if (id == idDeklaracji)
            wyniki = std::move(zestaw);
    }
    if (!wyniki.empty())
        for (const auto& wiersz : wyniki[0].rows) {
            const QString nazwa = bezKoncowychOdstepow(wiersz.value(0).toString());
            const QString wartosc = bezKoncowychOdstepow(wiersz.value(1).toString());
            if (nazwa == TPoleDeklaracji::ZnacznikModulu)
                formsAddModule(wartosc);
            else
                formsAddValue(nazwa, wartosc);
        }
    if (wyniki.size() > 1)
        for (const auto& w : wyniki[1].rows)
            formsAddMessage(w.value(0).toString(), w.value(1).toString(), w.value(2).toString(), w.value(3).toString(),
                            w.value(4).toString(), w.value(5).toString(), w.value(6).toString(), w.value(7).toString());
    return wzorzec.isNull() ? -1 : wzorzec.toInt();
}

int ZapiszDeklaracje(int typ, int idWlasciciela, int idDeklaracji, TDateTime dataOd, int idWzorca, int idPracownika,
                     TDateTime dataDo, bool aktualizacja, bool kwartalna, bool historia)
{
    const TWaitCursor klepsydra;
    const TWlascicielOpcji wlasciciel = wlascicielOpcji(idPracownika);
    const int eDeklaracja = CzyWzorzecObslugujeEDeklaracje(idWzorca, wlasciciel.Id, wlasciciel.Rodzaj);
    // The engine checks its XML against the schema as it makes it: the messages are read after it,
    // so the errors of the electronic declaration are among them.
    const QString xml = eDeklaracja == 1 || typ == 3 || typ == 503 ? PobierzXMLFormularza() : QString();
    TPolaDeklaracji wartosci;
    PobierzWartosciFormularza(wartosci);
    TBledyDeklaracji komunikaty;
    const TLicznikiKomunikatow liczniki = PobierzKomunikatyFormularza(komunikaty);

    // The declaration's own texts leave the values; the rest of these are not kept at all.
    const QString pDataOd = PobierzParametrZListy(QStringLiteral("PDataOd"), wartosci, true);
    const QString pDataDo = PobierzParametrZListy(QStringLiteral("PDataDo"), wartosci, true);
    const QString nazwa = PobierzParametrZListy(QStringLiteral("PNazwa"), wartosci, true);
    const QString komentarz = PobierzParametrZListy(QStringLiteral("POpis"), wartosci, true);
    const QString pWlasciwa = PobierzParametrZListy(QStringLiteral("PWlasciwa"), wartosci, true);
    const QString extra = PobierzParametrZListy(QStringLiteral("PExtra"), wartosci, true);
    const QString tylkoNajem = PobierzParametrZListy(QStringLiteral("PTylkoNajem"), wartosci, true);
    const QString czymWalidowane = PobierzParametrZListy(QStringLiteral("PCzymWalidowane"), wartosci, true);
    for (const char* nieuzywany : {"PData", "CZapiszJako", "Wlasciwa", "CzyEDeklaracja", "PUID"})
        PobierzParametrZListy(QString::fromLatin1(nieuzywany), wartosci, true);
    bool liczba = false;
    const int wlasciwa = pWlasciwa.trimmed().toInt(&liczba);
    if (!liczba)
        throw EQuenta(QStringLiteral("'%1' nie jest prawidłową wartością pola \"Deklaracja właściwa\".\nDeklaracja nie "
                                     "została zapisana.")
                          .arg(pWlasciwa));
    QString okresOd;
    QString okresDo;
    if (okresZFormularza(typ)) {
        okresOd = dataOkresuZFormularza(QStringLiteral("PDataOd"), pDataOd);
        okresDo = dataOkresuZFormularza(QStringLiteral("PDataDo"), pDataDo);
    }
    int flagi = 0;
    if (tylkoNajem == u"1")
        flagi |= 1;
    if (!czymWalidowane.isEmpty())
        flagi |= 2;
    if (czymWalidowane == u"1")
        flagi |= 4;

    int udzialowiecFirma = 1;
    QString podatnik;
    if (kontekstUdzialowca()) {
        udzialowiecFirma = -1;
        podatnik = TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1;
    } else if (idPracownika != 0) {
        podatnik = polaczenieZapisu()
                       .Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from PRACOWNIK where ID_PRACOWNIKA = :id"),
                               {{QStringLiteral("id"), idPracownika}})
                       .toString();
    } else {
        podatnik = TAktualnaFirma::Nazwa;
    }
    const QString wzorzec = polaczenieZapisu()
                                .Scalar(QStringLiteral("select NAZWA_TYPU from KP_WZORZEC_DEKLARACJI where TYP = :typ "
                                                       "order by ID limit 1"),
                                        {{QStringLiteral("typ"), typ}})
                                .toString();
    const QString dzis = dzien(TDateTime::CurrentDate());
    const bool aktualizuj = idDeklaracji > 0 && aktualizacja;
    int id = idDeklaracji;

    polaczenieZapisu().RunInTransaction([&](TADOConnection& c) {
        QVariantMap wiersz{{QStringLiteral("nazwa"), nazwa},
                           {QStringLiteral("komentarz"), komentarz},
                           {QStringLiteral("wlasciwa"), wlasciwa},
                           {QStringLiteral("data"), dzis},
                           {QStringLiteral("extra"), extra},
                           {QStringLiteral("flagi"), flagi},
                           {QStringLiteral("i"), liczniki.Informacje},
                           {QStringLiteral("w"), liczniki.Ostrzezenia},
                           {QStringLiteral("e"), liczniki.Bledy},
                           {QStringLiteral("v"), liczniki.BledyED},
                           {QStringLiteral("podatnik"), podatnik},
                           {QStringLiteral("wzorzec"), wzorzec},
                           {QStringLiteral("uf"), udzialowiecFirma}};
        if (aktualizuj) {
            wiersz.insert(QStringLiteral("id"), id);
            c.Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id"), {{QStringLiteral("id"), id}});
            // Template, owner, employee and (but for the yearly information) the period stay.
            QString okres;
            if (okresZFormularza(typ)) {
                okres = QStringLiteral(", MIESIAC_ROK = :od, Data_Do = :do");
                wiersz.insert(QStringLiteral("od"), okresOd);
                wiersz.insert(QStringLiteral("do"), okresDo);
            }
            c.Exec(QStringLiteral("update KP_DEKLARACJA set Nazwa = :nazwa, Komentarz = :komentarz, WLASCIWA = :wlasciwa, "
                                  "Data = :data") +
                       okres +
                       QStringLiteral(", Extra = :extra, Flagi = :flagi, Informacje = :i, Ostrzezenia = :w, Bledy = :e, "
                                      "Bledy_ED = :v, Podatnik = :podatnik, Wzorzec = :wzorzec, UdzialowiecFirma = :uf, "
                                      "UPO = '', UID = '' where ID = :id"),
                   wiersz);
            c.Exec(QStringLiteral("delete from KP_D_KOMUNIKATY where IDDeklaracji = :id"), {{QStringLiteral("id"), id}});
        } else {
            id = DataM->NextMaxID(DeclarationKinds::Licznik) + 1;
            QString od = QStringLiteral(":od");
            if (okresZFormularza(typ)) {
                wiersz.insert(QStringLiteral("od"), okresOd);
                wiersz.insert(QStringLiteral("do"), okresDo);
            } else {
                TDateTime poczatek = dataOd;
                if (!okresOdDnia(typ) && !poczatek.IsEmpty())
                    poczatek = TDataCzas::PoczatekMiesiaca(poczatek);
                // Advances paid quarterly are kept for the quarter's first day.
                if ((typ == 1 || typ == 9) && kwartalna && !dataDo.IsEmpty())
                    od = QStringLiteral("KP_D_KwartalStartStop(:od, 0)");
                wiersz.insert(QStringLiteral("od"), dzienLubNull(poczatek));
                wiersz.insert(QStringLiteral("do"), dzienLubNull(dataDo));
            }
            wiersz.insert(QStringLiteral("id"), id);
            wiersz.insert(QStringLiteral("wzorzecId"), idWzorca);
            wiersz.insert(QStringLiteral("wlasciciel"), idWlasciciela);
            wiersz.insert(QStringLiteral("pracownik"), idPracownika);
            // Who made the declaration: the user who saves it first.
            wiersz.insert(QStringLiteral("sporzadzajacy"), TAktualnyUzytkownik::ID > 0
                                                               ? QVariant(TAktualnyUzytkownik::ID)
                                                               : QVariant(QMetaType::fromType<int>()));
            c.Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, ID_PRACOWNIKA, MIESIAC_ROK, "
                                  "Data_Do, Nazwa, Komentarz, Data, WLASCIWA, Extra, Flagi, Informacje, Ostrzezenia, "
                                  "Bledy, Bledy_ED, Podatnik, Wzorzec, UdzialowiecFirma, IDSporzadzajacego) values (:id, "
                                  ":wzorzecId, :wlasciciel, :pracownik, ") +
                       od +
                       QStringLiteral(", :do, :nazwa, :komentarz, :data, :wlasciwa, :extra, :flagi, :i, :w, :e, :v, "
                                      ":podatnik, :wzorzec, :uf, :sporzadzajacy)"),
                   wiersz);
        }

        // The filing state starts again: an e-declaration as a draft (or ready), the others as
        // the paper state or switched off; whatever was signed or received is gone.
        const QVariantMap klucz{{QStringLiteral("id"), id}};
        if (eDeklaracja == 1) {
            const bool gotowa = opcjaWlasciciela("ZapisaneJakoGotowe", wlasciciel) != 0;
            QString tekst = gotowa ? QStringLiteral("Gotowa do podpisania") : QStringLiteral("Robocza");
            if (liczniki.BledyED != 0)
                tekst += QStringLiteral("; w e-deklaracji błędy");
            const int podpisujacy = OdpowiedzialnyZaDeklaracje(idWlasciciela, idWzorca);
            c.Exec(QStringLiteral("update KP_DEKLARACJA set E_Deklaracja = :xml, Status_KOD = :kod, Status = :tekst, "
                                  "Serwer_ED = :serwer, ID_Podpisujacego = :podpisujacy, ") +
                       kCzyscPodpisIPotwierdzenie + QStringLiteral(" where ID = :id"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("xml"), xml},
                    {QStringLiteral("kod"), gotowa ? StatusDeklaracji::EGotowaDoPodpisania : StatusDeklaracji::ERobocza},
                    {QStringLiteral("tekst"), tekst},
                    {QStringLiteral("serwer"),
                     opcjaWlasciciela("DokadEDeklaracje", wlasciciel) == 0 ? QStringLiteral("T") : QStringLiteral("P")},
                    {QStringLiteral("podpisujacy"),
                     podpisujacy != 0 ? QVariant(podpisujacy) : QVariant(QMetaType::fromType<int>())}});
        } else {
            int kod = StatusDeklaracji::EWylaczona;
            QString tekst = QStringLiteral("Wyłączone");
            if (eDeklaracja == -1)
                StatusTradycyjnyZWyboru(kod, tekst);
            c.Exec(QStringLiteral("update KP_DEKLARACJA set DataWyslania = NULL, E_Deklaracja = :xml, "
                                  "ID_Podpisujacego = NULL, Serwer_ED = '', Status_KOD = :kod, Status = :tekst, ") +
                       kCzyscPodpisIPotwierdzenie + QStringLiteral(" where ID = :id"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("xml"), xml}, // kept for VAT-7 and VAT-7 JPK only, empty otherwise
                    {QStringLiteral("kod"), kod},
                    {QStringLiteral("tekst"), tekst}});
        }

        bool liczona = true;
        bool wieleZrodel = false;
        int lp = 0;
        for (const TPoleDeklaracji& p : wartosci) {
            if (p.Nazwa == u"PTrybAutomatyczny" && (p.Wartosc == u"1" || p.Wartosc == u"0"))
                liczona = p.Wartosc == u"1";
            if (p.Nazwa == u"WieleZrodel" && p.Wartosc == u"1")
                wieleZrodel = true;
            if (!p.DoZapisu())
                continue;
            c.Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA, LP) "
                                  "values (:id, :pole, :wartosc, :grupa, :lp)"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("pole"), p.Nazwa},
                    {QStringLiteral("wartosc"), p.WartoscDoZapisu()},
                    {QStringLiteral("grupa"), p.Grupa},
                    {QStringLiteral("lp"), ++lp}});
        }
        c.ExecProc(QStringLiteral("KP_D_GetUPO"), {id});
        c.Exec(QStringLiteral("update KP_DEKLARACJA set Liczona = :liczona where ID = :id"),
               {{QStringLiteral("id"), id}, {QStringLiteral("liczona"), liczona ? 1 : 0}});
        lp = 0;
        for (const TPoleBledu& b : komunikaty)
            c.Exec(QStringLiteral("insert into KP_D_KOMUNIKATY (IDDeklaracji, Typ, Zrodlo, Nazwa, Tekst, Opis, Pole, "
                                  "Przycisk, Procedura, LP) values (:id, :typ, :zrodlo, :nazwa, :tekst, :opis, :pole, "
                                  ":przycisk, :procedura, :lp)"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("typ"), b.Typ.isNull() ? QString() : QString(b.Typ)},
                    {QStringLiteral("zrodlo"), b.Zrodlo},
                    {QStringLiteral("nazwa"), b.Nazwa},
                    {QStringLiteral("tekst"), QString(b.Tekst).remove(u'\'')},
                    {QStringLiteral("opis"), QString(b.Opis).remove(u'\'')},
                    {QStringLiteral("pole"), b.Pole},
                    {QStringLiteral("przycisk"), b.Przycisk},
                    {QStringLiteral("procedura"), b.Procedura},
                    {QStringLiteral("lp"), ++lp}});
        DodajKomunikatDeklaracjaOdczytana(id);
        if (wieleZrodel) {
            const TDateTime koniec = dataDo.IsEmpty() ? TDataCzas::KoniecMiesiaca(dataOd) : dataDo;
            c.ExecProc(QStringLiteral("KP_JP_ZmienObiektKontekstuDokumentuPodstawowego"),
                       {TAktualnaFirma::ID, dzien(dataOd), dzien(koniec), TAktualnyUzytkownik::ID, id});
        }
        c.ExecProc(QStringLiteral("KP_D_Transformuj"), {id});
        if (historia)
            RejestrujOperacjeDeklaracjiOpis(wzorzec, nazwa, aktualizuj ? 0 : 1, podatnik, idWlasciciela, id);
        return true;
    });
    DataM->RefreshBrowsers(true, kListyDeklaracji);
    return aktualizuj ? 0 : id;
}

QString PlikWydrukuDeklaracji(int idDeklaracji)
{
    QString opis = MetrykaDeklaracji(idDeklaracji);
    opis = opis.left(opis.indexOf(QStringLiteral(", podatnik")));
    opis.replace(QRegularExpression(QStringLiteral("[^0-9A-Za-zĄĆĘŁŃÓŚŹŻąćęłńóśźż._-]+")), QStringLiteral("_"));
    return TFolders().GetTymczasowyUzytkownika() + u'/' + opis + u'_' + QString::number(idDeklaracji) +
           QStringLiteral(".pdf");
}

namespace {

// The engine prepared for the declaration and the template's form (new) or the stored
// declaration loaded into it; the stored one's type, template, owner and period filled in.
TDeklaracjaWSilniku zaladujDoSilnika(const TDeklaracjaWSilniku& wejscie)
{
    TDeklaracjaWSilniku d = wejscie;
    const bool nowa = d.IdDeklaracji == -1;
    if (!nowa) {
        auto r = polaczenieZapisu().Query(QStringLiteral("select W.TYP, D.ID_WZORCA, D.ID_UDZIALOWCA, D.ID_PRACOWNIKA, "
                                               "D.MIESIAC_ROK, D.Data_Do from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI "
                                               "W on W.ID = D.ID_WZORCA where D.ID = :id"),
                                {{QStringLiteral("id"), d.IdDeklaracji}});
        if (!r || r->AtEnd())
            throw Exception(QStringLiteral("Deklaracja ID:%1 lub jej wzorzec nie istnieje").arg(d.IdDeklaracji));
        d.Typ = r->Value(0).toInt();
        d.IdWzorca = r->Value(1).toInt();
        d.IdWlasciciela = r->Value(2).toInt();
        d.IdPracownika = r->Value(3).toInt();
        d.DataOd = TDateTime::FromIsoText(r->Value(4).toString()).value_or(TDateTime());
        d.DataDo = TDateTime::FromIsoText(r->Value(5).toString()).value_or(TDateTime());
    }
    auto w = polaczenieZapisu().Query(QStringLiteral("select coalesce(NazwaWzorca, ''), coalesce(NazwaProcedury, '') from "
                                           "KP_WZORZEC_DEKLARACJI where ID = :id"),
                            {{QStringLiteral("id"), d.IdWzorca}});
    if (!w || w->AtEnd())
        throw Exception(QStringLiteral("Wzorzec deklaracji ID:%1 nie istnieje").arg(d.IdWzorca));
    const QString formularz = w->Value(0).toString();
    const QString procedura = w->Value(1).toString();

    PrzygotujSilnikFormularzy();
    dormo::forms::SilnikFormularzy().SetTemplateProcedure(procedura);
    formsSetContext(d.IdWlasciciela, TAktualnyUzytkownik::ID, 0, d.DataOd.Val, d.DataDo.Val, 0, 0, 0);
    // What a form shows of its taxpayer.
    dormo::forms::SilnikFormularzy().SetContextValue(QStringLiteral("NIP"), kontekstUdzialowca() ? TAktualnyUdzialowiec::NIP
                                                                                                : TAktualnaFirma::NIP);
    formsInit(0, 0);
    if (nowa) {
        ZacznijNowaDeklaracje(formularz);
    } else {
        OdczytajDeklaracje(d.IdDeklaracji, false, d.Drukuj);
    }
    return d;
}

} // namespace

int UruchomDeklaracjeWSilniku(const TDeklaracjaWSilniku& wejscie)
{
    const TDeklaracjaWSilniku d = zaladujDoSilnika(wejscie);
    auto drukuj = [&](int id) {
        QString plik = d.Plik;
        if (plik.isEmpty() && d.TrybWydruku == 7)
            plik = PlikWydrukuDeklaracji(id);
        formsRunPrint(d.TrybWydruku, plik);
    };
    int wynik = -1;
    if (d.Drukuj) {
        drukuj(d.IdDeklaracji);
    } else {
        const int odpowiedz = formsRunForms();
        if (odpowiedz == 6 || odpowiedz == 7 || odpowiedz == 9 || odpowiedz == 10) {
            const int id = odpowiedz == 7 || odpowiedz == 9 ? -1 : d.IdDeklaracji;
            wynik = ZapiszDeklaracje(d.Typ, d.IdWlasciciela, id, d.DataOd, d.IdWzorca, d.IdPracownika, d.DataDo, true,
                                     d.Kwartalna);
            if (odpowiedz == 9 || odpowiedz == 10)
                drukuj(wynik > 0 ? wynik : d.IdDeklaracji);
        }
    }
    DataM->RefreshBrowsers(true, kListyDeklaracji);
    return wynik;
}

void PrzeliczDeklaracjeBezOkna(int idDeklaracji)
{
    TDeklaracjaWSilniku wejscie;
    wejscie.IdDeklaracji = idDeklaracji;
    const TDeklaracjaWSilniku d = zaladujDoSilnika(wejscie);
    dormo::forms::SilnikFormularzy().Compute();
    ZapiszDeklaracje(d.Typ, d.IdWlasciciela, d.IdDeklaracji, d.DataOd, d.IdWzorca, d.IdPracownika, d.DataDo, true,
                     d.Kwartalna);
}

void DrukujDeklaracje(const QList<int>& ids, int tryb, const QString& plik)
{
    for (const int id : ids) {
        TDeklaracjaWSilniku d;
        d.IdDeklaracji = id;
        d.Drukuj = true;
        d.TrybWydruku = tryb;
        d.Plik = ids.size() == 1 ? plik : QString();
        UruchomDeklaracjeWSilniku(d);
    }
}
