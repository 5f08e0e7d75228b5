#include "dormo/efiling/ObslugaDeklaracji.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/efiling/PodpisDeklaracji.h"
#include "dormo/efiling/WysylanieDeklaracji.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kGotowe = 11;
constexpr int kOczekuje = 12;
constexpr int kNieznany = 14;
constexpr int kProblem = 15;

QDateTime czas(const QVariant& v)
{
    if (v.isNull()) return {};
    const QString text = v.toString().trimmed();
    QDateTime t = QDateTime::fromString(text.left(19).replace(u'T', u' '), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) t = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return t.isValid() ? t : QDateTime();
}

// The span between two moments as days, hours, minutes and seconds ("-d.hh:mm:ss").
QString odstep(const QDateTime& od, const QDateTime& doC)
{
    qint64 s = od.secsTo(doC);
    const QString znak = s < 0 ? QStringLiteral("-") : QString();
    s = qAbs(s);
    return znak + QStringLiteral("%1.%2:%3:%4")
                      .arg(s / 86400)
                      .arg((s / 3600) % 24, 2, 10, QChar(u'0'))
                      .arg((s / 60) % 60, 2, 10, QChar(u'0'))
                      .arg(s % 60, 2, 10, QChar(u'0'));
}

QString tekstCzasu(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

void ustawObrazek(QLabel* label, int obrazek)
{
    label->setProperty("obrazek", obrazek);
    const QStyle::StandardPixmap pixmap = obrazek == kGotowe      ? QStyle::SP_DialogApplyButton
                                          : obrazek == kOczekuje ? QStyle::SP_BrowserReload
                                          : obrazek == kProblem  ? QStyle::SP_MessageBoxWarning
                                                                 : QStyle::SP_MessageBoxQuestion;
    label->setPixmap(label->style()->standardIcon(pixmap).pixmap(16, 16));
}

} // namespace

void TStatus::SetId(int id)
{
    if (id == Id) return;
    Id = id;
    Wczytaj();
}

void TStatus::Wyczysc()
{
    const int id = Id;
    *this = TStatus();
    Id = id;
}

void TStatus::Wczytaj()
{
    if (Id <= 0) {
        Wyczysc();
        return;
    }
    auto r = DataM->EditConnection->Query(
        QStringLiteral("select KodFormularza, Podatnik, NIP, E_DEKLARACJA_SGN, DataWyslania, DataPrzyjecia, Przyjeto, UPO, "
                       "STATUS, STATUS_KOD, DataPlanowegoWyslania, GodzinaPrzyjecia, Serwer_ED, BRAMKA from KP_DEKLARACJA "
                       "where ID = :id"),
        {{QStringLiteral("id"), Id}});
    if (!r || r->AtEnd()) {
        Wyczysc();
        throw Exception(QStringLiteral("Nie odnaleziono e_Deklaracji ID:%1").arg(Id));
    }
    Formularz = r->Value(0).toString();
    Podatnik = r->Value(1).toString() + (r->Value(2).isNull() ? QString() : QStringLiteral(" (") + r->Value(2).toString() + u')');
    Podpisana = !r->Value(3).isNull() && !r->Value(3).toString().isEmpty();
    Wyslana = !r->Value(4).isNull();
    const QString przyjecie = r->Value(5).toString();
    Przyjeta = !przyjecie.isEmpty() && r->Value(6).toString() == QLatin1String("TAK");
    OdebraneUPO = !r->Value(7).isNull() && !r->Value(7).toString().isEmpty();
    Opis = r->Value(8).toString();
    Kod = r->Value(9).isNull() ? -1 : r->Value(9).toInt();
    CzasPlanowegoWyslania = czas(r->Value(10));
    CzasWyslania = czas(r->Value(4));
    // The acceptance time as the receipt gives it; a text that does not convert gives none.
    CzasPrzyjecia = przyjecie.isEmpty()
                        ? QDateTime()
                        : QDateTime::fromString(przyjecie + u' ' + r->Value(11).toString().left(11).trimmed(),
                                                QStringLiteral("yyyy-MM-dd hh:mm:ss.zz"));
    if (!CzasPrzyjecia.isValid() && !przyjecie.isEmpty())
        CzasPrzyjecia = QDateTime::fromString(przyjecie + u' ' + r->Value(11).toString().left(8),
                                              QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    SerwerOdbierajacy = r->Value(12).toString().trimmed();
    Bramka = r->Value(13).toString().trimmed();
}

int TStatus::ObrazekStatusu() const
{
    const int k = Kod;
    // The JPK gateway's codes by their meaning there: its session states and verification are
    // waited for, 110 (the session expired), 300 (a wrong reference number) and 4xx are problems.
    if (Bramka == QLatin1String("JPK") && k >= 100 && k <= 499) {
        if (k == 200) return kGotowe;
        if (k == 110 || k == 300 || k >= 400) return kProblem;
        if ((k >= 100 && k <= 102) || k == 120 || (k >= 301 && k <= 303)) return kOczekuje;
        return kNieznany;
    }
    if (k == 200 || k == 299) return kGotowe;
    if (k == 0 || (k >= 301 && k <= 306) || k == 399 || k == 800 || k == 801 || k == 803 || (k >= 899 && k <= 904) ||
        k == 911)
        return kOczekuje;
    if ((k >= 100 && k <= 102) || k == 198 || k == 300 || (k >= 400 && k <= 425) || (k >= 440 && k <= 445) || k == 448 ||
        k == 452 || k == 453 || (k >= 460 && k <= 467) || k == 499 || (k >= 950 && k <= 952))
        return kProblem;
    return kNieznany;
}

QString TStatus::OpisSerwera() const
{
    if (SerwerOdbierajacy.isEmpty()) return {};
    if (SerwerOdbierajacy == QLatin1String("P")) return QStringLiteral("produkcyjny");
    if (SerwerOdbierajacy == QLatin1String("T")) return QStringLiteral("testowy");
    return QStringLiteral("oznaczony jako '%1'").arg(SerwerOdbierajacy);
}

bool CzyEDeklaracjaNiezakonczona(int idDeklaracji)
{
    if (idDeklaracji <= 0) return true;
    TStatus status;
    status.SetId(idDeklaracji);
    return !(status.Podpisana && status.Wyslana && status.Przyjeta && status.OdebraneUPO);
}

TFObslugaDeklaracji::TFObslugaDeklaracji(QWidget* owner)
    : TSimpleFormTemplate(owner)
{
    setObjectName(QStringLiteral("FObslugaDeklaracji"));
    setWindowTitle(QStringLiteral("Obsługa e-Deklaracji"));
    TitleLabel->setText(QStringLiteral("Obsługa e-Deklaracji"));
    auto* column = new QVBoxLayout(Content);
    auto grupa = [&](const QString& tytul, QLabel*& label, QLabel*& image, QPushButton** button, const QString& tekst,
                     const QKeySequence& klawisz) {
        auto* box = new QGroupBox(tytul, Content);
        auto* row = new QHBoxLayout(box);
        image = new QLabel(box);
        image->setFixedSize(16, 16);
        label = new QLabel(box);
        label->setWordWrap(true);
        row->addWidget(image);
        row->addWidget(label, 1);
        if (button) {
            *button = new QPushButton(tekst, box);
            (*button)->setShortcut(klawisz);
            row->addWidget(*button);
        }
        column->addWidget(box);
    };
    grupa(QStringLiteral(" Status "), StatusLabel, StatusImage, nullptr, {}, {});
    grupa(QStringLiteral(" Podpisywanie "), PodpiszLabel, PodpiszImage, &PodpiszButton, QStringLiteral("&Podpisz"),
          QKeySequence(Qt::Key_F2));
    grupa(QStringLiteral(" Wysyłanie "), WyslijLabel, WyslijImage, &WyslijButton, QStringLiteral("&Wyślij"),
          QKeySequence(Qt::Key_F3));
    grupa(QStringLiteral(" Odbieranie UPO "), OdbierzUPOLabel, OdbierzUPOImage, &OdbierzUPOButton,
          QStringLiteral("&Odbierz UPO"), QKeySequence(Qt::Key_F4));
    PodpiszButton->setObjectName(QStringLiteral("PodpiszButton"));
    WyslijButton->setObjectName(QStringLiteral("WyslijButton"));
    OdbierzUPOButton->setObjectName(QStringLiteral("OdbierzUPOButton"));
    RefreshTimer = new QTimer(this);
    RefreshTimer->setInterval(5000);
    connect(RefreshTimer, &QTimer::timeout, this, [this] {
        if (FGotowy) Odswiez();
    });
    connect(PodpiszButton, &QPushButton::clicked, this, [this] {
        krok(QStringLiteral("Start podpisywania e-Deklaracji %1(%2)"), [this] { PodpiszDeklaracjeJedna(FIdDeklaracji); });
    });
    connect(WyslijButton, &QPushButton::clicked, this, [this] {
        krok(QStringLiteral("Start wysyłania e-Deklaracji %1(%2)"), [this] { WyslijDeklaracjeJedna(FIdDeklaracji); });
    });
    connect(OdbierzUPOButton, &QPushButton::clicked, this, [this] {
        krok(QStringLiteral("Start odbierania UPO dla e-Deklaracji %1(%2)"), [this] { PobierzUPOJednej(FIdDeklaracji); });
    });
}

void TFObslugaDeklaracji::SetIdDeklaracji(int id)
{
    if (id < 1) throw Exception(QStringLiteral("Identyfikator e-Deklaracji musi być wiekszy od zera!"));
    if (id == FIdDeklaracji) return;
    FIdDeklaracji = id;
    FStatus.SetId(id);
    Odswiez();
}

int TFObslugaDeklaracji::Obrazek(const QLabel* image) { return image->property("obrazek").toInt(); }

void TFObslugaDeklaracji::Odswiez()
{
    const bool gotowy = FGotowy;
    FGotowy = false;
    TWaitCursor wait;
    try {
        FStatus.Id = FIdDeklaracji;
        FStatus.Wczytaj();
        const TStatus& s = FStatus;
        TitleLabel->setText(s.Formularz + u' ' + s.Podatnik);
        PodpiszButton->setEnabled(gotowy && !s.Podpisana);
        WyslijButton->setEnabled(gotowy && s.Podpisana && !s.Wyslana);
        OdbierzUPOButton->setEnabled(gotowy && s.Podpisana && s.Wyslana && !s.OdebraneUPO);
        CloseButton->setEnabled(gotowy);
        ustawObrazek(StatusImage, s.ObrazekStatusu());
        ustawObrazek(PodpiszImage, s.Podpisana ? kGotowe : kOczekuje);
        ustawObrazek(WyslijImage, s.Podpisana && s.Wyslana ? kGotowe : kOczekuje);
        ustawObrazek(OdbierzUPOImage, s.Podpisana && s.Wyslana && s.OdebraneUPO ? kGotowe : kOczekuje);
        StatusLabel->setText(QStringLiteral("%1, %2").arg(s.Kod).arg(s.Opis));
        PodpiszLabel->setText(s.Podpisana ? QStringLiteral("e-Deklaracja jest już podpisana.")
                                          : QStringLiteral("e-Deklaracja czeka na podpisanie."));
        const QDateTime teraz = QDateTime::currentDateTime();
        QString wyslanie;
        if (s.Wyslana) {
            wyslanie = QStringLiteral("e-Deklaracja została wysłana w dniu %1, upłyneło już %2.")
                           .arg(tekstCzasu(s.CzasWyslania), odstep(s.CzasWyslania, teraz));
            if (!s.OpisSerwera().isEmpty()) wyslanie += QStringLiteral("\nWysłano ją na serwer %1.").arg(s.OpisSerwera());
            wyslanie += s.Przyjeta ? QStringLiteral("\nZostała przyjęta w dniu %1, upłyneło już %2.")
                                         .arg(tekstCzasu(s.CzasPrzyjecia), odstep(s.CzasPrzyjecia, teraz))
                                   : QStringLiteral("\nJeszcze nie została jest przyjęta.");
        } else {
            wyslanie = QStringLiteral("e-Deklaracja oczekuje na wysłanie.");
            if (s.CzasPlanowegoWyslania.isValid())
                wyslanie += QStringLiteral("\nWysłane zaplanowano na dzień %1, pozostało jeszcze %2.")
                                .arg(tekstCzasu(s.CzasPlanowegoWyslania), odstep(teraz, s.CzasPlanowegoWyslania));
            if (!s.OpisSerwera().isEmpty())
                wyslanie += QStringLiteral("\nZostanie wysłana na serwer %1.").arg(s.OpisSerwera());
        }
        WyslijLabel->setText(wyslanie);
        OdbierzUPOLabel->setText(s.OdebraneUPO ? QStringLiteral("Odebrano już UPO do e-Deklaracji.")
                                               : QStringLiteral("Jeszcze nie odebrano UPO do e-Deklaracji."));
    } catch (const Exception& e) {
        StatusLabel->setText(QStringLiteral("Wystąpił błąd %1.").arg(e.Message));
    }
    FGotowy = gotowy;
}

void TFObslugaDeklaracji::krok(const QString& start, const std::function<void()>& step)
{
    THandleException::SaveToEventLog(start.arg(FStatus.Formularz).arg(FIdDeklaracji));
    TWaitCursor wait;
    FGotowy = false;
    Odswiez();
    try {
        step();
    } catch (...) {
        FGotowy = true;
        Odswiez();
        throw;
    }
    FGotowy = true;
    Odswiez();
}

bool TFObslugaDeklaracji::moznaZamknac()
{
    if (!FGotowy) return false;
    if (!CzyEDeklaracjaNiezakonczona(FIdDeklaracji)) return true;
    return MsgBoxYesNo(QStringLiteral(
        "Obsługa tej e-Deklaracji powinna zakończyć się na odebraniu UPO.\nCzy napewno chcesz przerwać i wyjść?"));
}

void TFObslugaDeklaracji::reject()
{
    if (moznaZamknac()) TSimpleFormTemplate::reject();
}

int TFObslugaDeklaracji::ShowModal()
{
    if (FIdDeklaracji == 0) throw Exception(QStringLiteral("Identyfikator e-Deklaracji nie został istawiony!"));
    return TSimpleFormTemplate::ShowModal();
}

void TFObslugaDeklaracji::showEvent(QShowEvent* event)
{
    TSimpleFormTemplate::showEvent(event);
    Odswiez();
    RefreshTimer->start();
}

void TFObslugaDeklaracji::hideEvent(QHideEvent* event)
{
    RefreshTimer->stop();
    TSimpleFormTemplate::hideEvent(event);
}

#include "moc_ObslugaDeklaracji.cpp"
