#include "dormo/notices/ZobowiazaniaViaMail.h"

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "database/procedures/Notices.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/declarations/DeclarationLookups.h"
#include "dormo/declarations/EDeklaracje2Uslugi.h"
#include "dormo/mail/MailModule.h"
#include "dormo/mail/Outbox.h"
#include "dormo/mail/ePoczta.h"
#include "dormo/notices/Powiadomienia.h"
#include "dormo/sms/Wysylanie.h"
#include "dormo/sms/WysylanieMail.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

std::unique_ptr<TZobowiazanieDane> TZobowiazaniaViaMail::NowaDane(const QString* kontakt) const
{
    auto dane = std::make_unique<TZobowiazaniaViaMailDane>();
    if (kontakt) dane->eMail = *kontakt;
    return dane;
}

QString NowaNazwaPDF(const QString& folder, const QString& name, const QSet<QString>& uzyte)
{
    const QDir dir(folder);
    for (int n = 0;; ++n) {
        const QString fileName = name + (n > 0 ? QStringLiteral("(%1)").arg(n) : QString()) + QStringLiteral(".pdf");
        if (!uzyte.contains(fileName) && !QFileInfo::exists(dir.filePath(fileName))) return fileName;
    }
}

TZobowiazaniaViaMail::TZobowiazaniaViaMail(TFPowiadomienia* okno, QTreeWidget* drzewo, TWysylanieMail* kanal)
    : TZobowiazaniaModul(okno, drzewo, kanal), m_kanal(kanal)
{
}

bool TZobowiazaniaViaMail::SprawdzStatus(QTreeWidgetItem*)
{
    return true; // e-mail has no delivery statuses
}

std::unique_ptr<TMailMessages> TZobowiazaniaViaMail::ZbudujWiadomosci(bool* anulowano)
{
    auto messages = std::make_unique<TMailMessages>();
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItem* node : ZaznaczonePokazaneWezly())
        if (MoznaWyslac(node)) rows << node;
    TPostepOkna postep(*Okno, QStringLiteral("Trwa budowanie treści wiadomości ..."), int(rows.size()));
    bool cancelled = false;
    Okno->UstawAnulowanie([&cancelled] { cancelled = true; });
    const auto deklaracja = [](const TZobowiazaniaViaMailDane& dane) {
        return dane.Zrodlo_Tabela == QLatin1String("KP_D_PRZEGLADARKA") && dane.Zrodlo_ID != 0;
    };
    QList<int> deklaracje;
    for (const QTreeWidgetItem* node : std::as_const(rows))
        if (const auto* dane = static_cast<const TZobowiazaniaViaMailDane*>(DaneWezla(node)); deklaracja(*dane))
            deklaracje << dane->Zrodlo_ID;
    const QHash<int, QString> opisy = OpisyDeklaracji(deklaracje);
    const QString folder = FolderZalacznikowPowiadomien();
    // Each PDF is named as no file of the folder is and no earlier PDF of this sending, and is
    // printed as a new file of a folder of this sending's own (made exclusively, for the user
    // alone), read at once and deleted: nothing is written in the folder itself, so its name
    // needs no file there (a file written over when it is closed would be flushed to the disk,
    // and deleting it would wait for the disk).
    QSet<QString> uzyte;
    std::optional<QTemporaryDir> wydruki;
    for (QTreeWidgetItem* node : std::as_const(rows)) {
        // Printing takes a while per declaration: the window paints and "Anuluj" answers between rows.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (cancelled) break;
        if (StateIndex(node) != 2) { // unticked meanwhile
            Okno->Krok();
            continue;
        }
        const auto* dane = static_cast<const TZobowiazaniaViaMailDane*>(DaneWezla(node));
        QString temat = QStringLiteral("Zobowiazanie");
        if (!node->text(2).isEmpty()) temat += QStringLiteral(" dokument ") + node->text(2);
        const QString tresc =
            TekstZobowiazania(node->text(0), node->text(2), dane->Kwota_Aktualna, dane->Kwota_Doreczona);
        if (deklaracja(*dane)) {
            const QString nazwa =
                NowaNazwaPDF(folder, TAlgoTools::CreateValidFileName(opisy.value(dane->Zrodlo_ID)), uzyte);
            uzyte.insert(nazwa);
            TMailMessage* m = messages->Add(dane->ID_Udzialowca, dane->eMail, temat, tresc, dane->Zrodlo_Tabela,
                                            dane->Zrodlo_ID, dane->Kwota_Aktualna, QString());
            if (!wydruki) {
                wydruki.emplace(QDir(folder).filePath(QStringLiteral("wydruki-XXXXXX")));
                if (!wydruki->isValid())
                    throw Exception(QStringLiteral("Nie można utworzyć folderu ") + wydruki->path() +
                                    QStringLiteral(": ") + wydruki->errorString());
            }
            // The sending's folder removes what a failed print leaves behind.
            const QString wydruk = wydruki->filePath(nazwa);
            DrukujDeklaracjeDoPliku(dane->Zrodlo_ID, wydruk);
            QFile pdf(wydruk);
            if (!pdf.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Nie można odczytać pliku ") + wydruk + QStringLiteral(": ") +
                                pdf.errorString());
            m->ZawartoscZalacznika = pdf.readAll();
            pdf.close();
            if (!m->ZawartoscZalacznika.isEmpty()) m->NazwaZalacznika = nazwa;
            if (!pdf.remove())
                throw Exception(QStringLiteral("Nie można usunąć pliku ") + wydruk + QStringLiteral(": ") +
                                pdf.errorString());
        } else {
            messages->Add(dane->ID_Udzialowca, dane->eMail, temat, tresc, dane->Zrodlo_Tabela, dane->Zrodlo_ID,
                          dane->Kwota_Aktualna, QString());
        }
        Okno->Krok();
    }
    if (anulowano) *anulowano = cancelled;
    if (cancelled) messages = std::make_unique<TMailMessages>(); // the files go with the old one
    return messages;
}

bool TZobowiazaniaViaMail::Wyslij()
{
    TWaitCursor hourglass;
    bool anulowano = false;
    std::unique_ptr<TMailMessages> messages = ZbudujWiadomosci(&anulowano);
    if (anulowano) return false;
    if (messages->Count() == 0) {
        MsgBox(QStringLiteral("Zaznacz proszę pozycje do wysłania"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return false;
    }
    TPostepOkna postep(*Okno, QStringLiteral("Trwa wysyłanie wiadomości ..."), messages->Count());
    // Each message is checked in turn against the account, read once; those before the first
    // that cannot go are written into the outbox, each with the liability it announces, in one
    // transaction, in which the outbox claims them, and the outbox starts once after it.
    struct TGotowa
    {
        const TMailMessage* Wiadomosc;
        dormo::mail::TParametryWiadomosci Parametry;
        QList<std::pair<QString, QByteArray>> Zalaczniki;
    };
    QList<TGotowa> gotowe;
    QString blad;
    std::optional<TeKonto> konto;
    try {
        if (!dormo::mail::DostepDoKonta(m_kanal->RodzajKonta, TePoczta::PoliczUprawnienia()))
            throw Exception(dormo::mail::KomunikatWysylkiWTle());
        konto.emplace(m_kanal->RodzajKonta);
        konto->Wczytaj();
        static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
        for (int i = 0; i < messages->Count(); ++i) {
            const TMailMessage* m = messages->Items(i);
            // The subject goes into a header: a line break in a document's text must not end it.
            if (m->Temat.contains(u'\r') || m->Temat.contains(u'\n'))
                throw Exception(QStringLiteral("Temat wiadomości zawiera znak końca wiersza: ") +
                                QString(m->Temat).replace(lineBreak, QStringLiteral(" ")));
            TGotowa gotowa{m, {}, {}};
            dormo::mail::TParametryWiadomosci& p = gotowa.Parametry;
            p.Temat = m->Temat;
            p.Do << m->eMail;
            p.Tresc = m->Tresc;
            TeAdresy doAdresy;
            doAdresy.Dodaj(m->eMail);
            const QString problem = SprawdzWiadomosc(p.Temat, doAdresy, {}, {}, p.Tresc, p.Zalaczniki);
            if (!problem.isEmpty()) throw Exception(problem);
            if (const int kod = dormo::mail::PrzygotujDoKolejki(*konto, p, gotowa.Zalaczniki); kod < 0)
                throw Exception(QStringLiteral("Moduł e-Poczty zgłosił błąd ") + dormo::mail::OpisBleduWysylkiWTle(kod) +
                                QStringLiteral(" [") + dormo::mail::KomunikatWysylkiWTle() + QStringLiteral("]"));
            if (!m->NazwaZalacznika.isEmpty()) gotowa.Zalaczniki.append({m->NazwaZalacznika, m->ZawartoscZalacznika});
            gotowe.append(std::move(gotowa));
            Okno->Krok();
        }
    } catch (const Exception& e) {
        blad = e.Message;
    } catch (const std::exception& e) {
        blad = QString::fromUtf8(e.what());
    }
    int wyslane = 0;
    if (!gotowe.isEmpty()) {
        QList<dormo::mail::TOutboxJob> wziete;
        try {
            QObject owner;
            TADOCommand* command = DataM->CreateIndependentConnection(&owner, 0);
            command->Connection()->RunInTransaction([&](TADOConnection&) {
                for (const TGotowa& g : gotowe) {
                    const int id = dormo::mail::ZapiszWKolejce(*command->Connection(), *konto, TAktualnyUzytkownik::ID,
                                                               g.Parametry, g.Zalaczniki);
                    dormo::database::RecordMailSource(*command->Connection(), id, g.Wiadomosc->Zrodlo_Tabela,
                                                      g.Wiadomosc->Zrodlo_ID, QStringLiteral("KWOTA"), g.Wiadomosc->Kwota);
                }
                // The outbox takes them in the same commit.
                wziete = dormo::mail::TOutbox::Instance().Claim(*command->Connection());
                return true;
            });
            wyslane = int(gotowe.size());
        } catch (const Exception& e) {
            // Nothing was written: no message of this sending is in the outbox.
            const QString zapis = QStringLiteral("Moduł e-Poczty zgłosił błąd ") +
                                  dormo::mail::OpisBleduWysylkiWTle(dormo::mail::BladZapisu) + QStringLiteral(" [") +
                                  e.Message + QStringLiteral("]");
            blad = blad.isEmpty() ? zapis : zapis + u'\n' + blad;
        }
        if (wyslane > 0) dormo::mail::TOutbox::Instance().Start(std::move(wziete));
    }
    if (!blad.isEmpty()) MsgBoxStop(QStringLiteral("Podczas wysyłania wystąpił błąd:\n") + blad);
    return wyslane == messages->Count();
}
