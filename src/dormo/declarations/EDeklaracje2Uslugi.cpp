#include "dormo/declarations/EDeklaracje2Uslugi.h"

#include <QDateTime>

#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/EDeklaracje2Zapis.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& polaczenieUslug() { return *DataM->EditConnection; }

// The engine ends its sequences with 4. A result it has no meaning for ends the reading: asking
// the engine again could go on for ever.
[[noreturn]] void nieznanyWynik(const char* co, int wynik)
{
    throw Exception(QStringLiteral("Silnik formularzy zwrócił nieznany wynik %1 podczas odczytu listy %2")
                        .arg(wynik)
                        .arg(QString::fromUtf8(co)));
}

// Prints the stored declaration in the mode; raises when it or its template is missing.
void drukujZapisana(int idDeklaracji, int tryb, const QString& plik)
{
    auto r = polaczenieUslug().Query(QStringLiteral("select W.TYP, D.ID_WZORCA from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W "
                                           "on W.ID = D.ID_WZORCA where D.ID = :id"),
                            {{QStringLiteral("id"), idDeklaracji}});
    if (!r || r->AtEnd())
        throw Exception(QStringLiteral("Deklaracja ID:%1 lub jej wzorzec nie istnieje").arg(idDeklaracji));
    TDeklaracjaWSilniku d;
    d.Typ = r->Value(0).toInt();
    d.IdDeklaracji = idDeklaracji;
    d.IdWzorca = r->Value(1).toInt();
    d.Drukuj = true;
    d.TrybWydruku = tryb;
    d.Plik = plik;
    UruchomDeklaracjeWSilniku(d);
}

} // namespace

bool CzyKwartalnyVATWJPK(int idFirmy, const QDate& data)
{
    auto r = polaczenieUslug().Query(QStringLiteral("select KP_Data_JPK from FIRMA where ID_FIRMY = :id"),
                            {{QStringLiteral("id"), idFirmy}});
    if (!r || r->AtEnd())
        return false;
    // A company without the date keeps no JPK: it reads as the empty date, before any period.
    const QDate odJpk = QDate::fromString(r->Value(0).toString().left(10), Qt::ISODate);
    const QDate poczatek(2016, 7, 1);
    if (!odJpk.isValid() || odJpk < poczatek || data < poczatek || data < odJpk)
        return false;
    return Dormos::OkresVAT(polaczenieUslug(), TAktualnaFirma::ID, data).Kwartalny;
}

QString MetrykaDeklaracji(int idDeklaracji)
{
    auto r = polaczenieUslug().ExecProc(QStringLiteral("KP_D_MetrykaDeklaracji"), {idDeklaracji});
    return r && !r->AtEnd() ? r->Value(0).toString() : QString();
}

void DrukujDeklaracjeDoPliku(int idDeklaracji, const QString& plik) { drukujZapisana(idDeklaracji, 7, plik); }

void DrukujDeklaracjeBezposrednio(int idDeklaracji) { drukujZapisana(idDeklaracji, 6, QString()); }

void DodajKomunikatDeklaracjaOdczytana(int idDeklaracji)
{
    const QDateTime teraz = QDateTime::currentDateTime();
    const QVariantMap id{{QStringLiteral("id"), idDeklaracji}};
    TADOConnection& c = polaczenieUslug();
    c.RunInTransaction([&](TADOConnection& t) {
        t.Exec(QStringLiteral("delete from KP_D_KOMUNIKATY where IDDeklaracji = :id and Nazwa = 'DeklaracjaOdczytana'"), id);
        t.Exec(QStringLiteral("insert into KP_D_KOMUNIKATY (IDDeklaracji, Typ, Zrodlo, Nazwa, Tekst, Opis, LP) values "
                              "(:id, 'I', '', 'DeklaracjaOdczytana', :tekst, :opis, (select coalesce(max(LP), 0) + 1 "
                              "from KP_D_KOMUNIKATY where IDDeklaracji = :id))"),
               {{QStringLiteral("id"), idDeklaracji},
                {QStringLiteral("tekst"), QStringLiteral("Odczytaną deklarację utworzono ") +
                                              teraz.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" o ") +
                                              teraz.toString(QStringLiteral("hh:mm")) +
                                              QStringLiteral(" i może ona zawierać nieaktualne dane lub komunikaty.")},
                {QStringLiteral("opis"), QStringLiteral("Aby uaktualnić dane w deklaracji uruchom ponowne jej obliczanie "
                                                        "naciskając przycisk Oblicz")}});
        return true;
    });
}

TLicznikiKomunikatow PobierzKomunikatyFormularza(TBledyDeklaracji& lista)
{
    TLicznikiKomunikatow liczniki;
    lista.clear();
    QString t[8];
    for (;;) {
        const int wynik = formsGetMessage(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
        if (wynik == 4)
            break;
        if (wynik != 2)
            nieznanyWynik("komunikatów", wynik);
        TPoleBledu b;
        b.Typ = t[1].isEmpty() ? QChar() : t[1].front();
        b.Zrodlo = t[0];
        b.Nazwa = t[2];
        b.Tekst = QString(t[3]).replace(u'\'', u' ');
        b.Opis = QString(t[4]).replace(u'\'', u' ');
        b.Pole = t[5];
        b.Przycisk = t[6];
        b.Procedura = t[7];
        lista.append(b);
        switch (b.Typ.unicode()) {
        case u'I': ++liczniki.Informacje; break;
        case u'W': ++liczniki.Ostrzezenia; break;
        case u'E': ++liczniki.Bledy; break;
        case u'V': ++liczniki.BledyED; break;
        default: break;
        }
    }
    return liczniki;
}

int PobierzWartosciFormularza(TPolaDeklaracji& lista)
{
    lista.clear();
    QString nazwa;
    QString wartosc;
    for (;;) {
        const int wynik = formsGetValue(nazwa, wartosc);
        if (wynik == 4)
            break;
        if (wynik != 1 && wynik != 2)
            nieznanyWynik("wartości", wynik);
        lista.append({wynik == 1 ? TPoleDeklaracji::ZnacznikModulu : nazwa, wartosc, QString()});
    }
    NadajGrupyPol(lista);
    return int(lista.size());
}

QString PobierzXMLFormularza()
{
    const int dlugosc = -getXML(nullptr, 0);
    QString xml;
    getXML(&xml, dlugosc);
    return xml;
}

QString PobierzParametrZListy(const QString& nazwa, TPolaDeklaracji& lista, bool usun)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].Nazwa.compare(nazwa, Qt::CaseInsensitive) == 0) {
            const QString wartosc = lista[i].Wartosc;
            if (usun)
                lista.removeAt(i);
            return wartosc;
        }
    return {};
}

int OdpowiedzialnyZaDeklaracje(int idWlasciciela, int idWzorca)
{
    int czyj = polaczenieUslug()
                   .Scalar(QStringLiteral("select coalesce(UdzialowiecProgramFirma, 0) from KP_WZORZEC_DEKLARACJI where "
                                          "ID = :id"),
                           {{QStringLiteral("id"), idWzorca}})
                   .toInt();
    // Employees' declarations are signed as the company's.
    if (czyj == 2)
        czyj = 1;
    return polaczenieUslug()
        .Scalar(QStringLiteral("select IDPracownika from KP_ODPOWIEDZIALNOSC where Zakres = 5 and IDFirmy = :id order "
                               "by ID limit 1"),
                {{QStringLiteral("id"), czyj * idWlasciciela}})
        .toInt();
}

int CzyWzorzecObslugujeEDeklaracje(int idWzorca, int idWlasciciela, int rodzajWlasciciela)
{
    auto r = polaczenieUslug().Query(QStringLiteral("select CzyEDeklaracja, TYP from KP_WZORZEC_DEKLARACJI where ID = :id"),
                            {{QStringLiteral("id"), idWzorca}});
    if (ProgramOptions::UzywajEDeklaracji == 0)
        return 0;
    if (!r || r->AtEnd() || r->Value(0).toInt() == 0)
        return -1;
    const int typ = r->Value(1).toInt();
    if (idWlasciciela == 0) {
        const bool udzialowiec = Ctx && Ctx->GetState() == TContext::Partner;
        idWlasciciela = udzialowiec ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID;
        rodzajWlasciciela = udzialowiec ? RodzajWlasciciela::Udzialowiec : RodzajWlasciciela::Firma;
    } else if (rodzajWlasciciela == 0) {
        rodzajWlasciciela = RodzajWlasciciela::Firma;
    }
    // Only the owner's own switches of electronic filing count, never another option that
    // happens to hold the type's number.
    const int ile = polaczenieUslug()
                        .Scalar(QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                               "'UzywajEDeklaracji' and IDFirmyUdzialowca = :w and "
                                               "UdzialowiecProgramFirma = :r and trim(Wartosc) = :typ"),
                                {{QStringLiteral("w"), idWlasciciela},
                                 {QStringLiteral("r"), rodzajWlasciciela},
                                 {QStringLiteral("typ"), QString::number(typ)}})
                        .toInt();
    return ile != 0 ? 1 : 0;
}
