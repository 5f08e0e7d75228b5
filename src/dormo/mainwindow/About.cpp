#include "dormo/mainwindow/About.h"

#include <functional>

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpPages.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Url.h"
#include "dormo/dashboard/PulpitInformacyjny.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/IniFile.h"

namespace {

// The maker's addresses; settings with these defaults.
QString helpSite()
{
    return qEnvironmentVariable("DORMO_HELP_SITE", QStringLiteral("https://pomoc.velmo.pl/"));
}

QString makerSite()
{
    return qEnvironmentVariable("DORMO_MAKER_SITE", QStringLiteral("https://www.velmo.pl/"));
}

QLabel* link(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    return label;
}

void colour(QLabel* label, const char* name)
{
    label->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline").arg(QLatin1String(name)));
    label->repaint();
}

// The link turns red while its action runs and blue again afterwards, also when it fails.
void runLink(QWidget* sender, QLabel* label, const std::function<void()>& action)
{
    TWaitCursor wait;
    colour(label, "red");
    try {
        action();
    } catch (const Exception& e) {
        colour(label, "blue");
        if (DataM)
            DataM->ApplicationException(sender, e);
        return;
    }
    colour(label, "blue");
}

// A click on a label runs the action.
class TClickFilter : public QObject
{
public:
    TClickFilter(QObject* parent, std::function<void(QLabel*)> action) : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_action(static_cast<QLabel*>(watched));
            return true;
        }
        return false;
    }

private:
    std::function<void(QLabel*)> m_action;
};

} // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("Velmo Dormo - Informacje"));
    BannerImage = new QLabel(this);
    BannerImage->setObjectName(QStringLiteral("BannerImage"));
    BannerImage->setPixmap(ProgramBanner(520, 58));
    LName = new QLabel(this);
    LName->setObjectName(QStringLiteral("LName"));
    QFont bold = LName->font();
    bold.setBold(true);
    LName->setFont(bold);
    LParametry = new QLabel(this);
    LParametry->setObjectName(QStringLiteral("LParametry"));
    LPolaczenie = new QLabel(this);
    LPolaczenie->setObjectName(QStringLiteral("LPolaczenie"));
    BOk = new QPushButton(QStringLiteral("OK"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    connect(BOk, &QPushButton::clicked, this, &QDialog::reject);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* info = new QWidget(PageControl1);
    LProgram = new QLabel(QStringLiteral("Velmo Dormo jest systemem przeznaczonym do prowadzenia księgowości. Wspomaga "
                                         "między innymi obliczanie i drukowanie deklaracji podatkowych, rozliczanie "
                                         "prywatnych samochodów, emisję dokumentów księgowych, rozliczanie ZUS."),
                          info);
    LProgram->setObjectName(QStringLiteral("LProgram"));
    LProgram->setWordWrap(true);
    LTechnologia = new QLabel(QStringLiteral("Program działa w technologii klient-serwer na własnej bazie danych "
                                             "SQLite lub na serwerze PostgreSQL."),
                              info);
    LTechnologia->setObjectName(QStringLiteral("LTechnologia"));
    LTechnologia->setWordWrap(true);
    auto* infoLayout = new QGridLayout(info);
    infoLayout->addWidget(LProgram, 0, 0, 1, 2);
    infoLayout->addWidget(LTechnologia, 1, 0, 1, 2);
    infoLayout->addWidget(new QLabel(QStringLiteral("Zobacz zmiany w tej wersji"), info), 2, 0);
    infoLayout->addWidget(Link_WersjeProgramu = link(QStringLiteral("programu."), "Link_WersjeProgramu", info), 2, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Informacje o aktualnych"), info), 3, 0);
    infoLayout->addWidget(Link_Wersje = link(QStringLiteral("wersjach."), "Link_Wersje", info), 3, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Zapoznaj się z"), info), 4, 0);
    infoLayout->addWidget(
        Link_ZasadyAktualizacji = link(QStringLiteral("zasadami aktualizacji."), "Link_ZasadyAktualizacji", info), 4, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Skorzystaj z"), info), 5, 0);
    infoLayout->addWidget(Link_ManagerRadzi = link(QStringLiteral("poradami menadżera"), "Link_ManagerRadzi", info), 5,
                          1);
    infoLayout->addWidget(Link_Strona = link(QStringLiteral("www.velmo.pl"), "Link_Strona", info), 6, 0, 1, 2);
    PageControl1->addTab(info, QStringLiteral("&Informacje"));

    auto* contact = new QWidget(PageControl1);
    auto* contactLayout = new QGridLayout(contact);
    contactLayout->addWidget(new QLabel(QStringLiteral("Dział sprzedaży"), contact), 0, 0);
    contactLayout->addWidget(EMSprzedaz = link(QStringLiteral("sprzedaz@velmo.pl"), "EMSprzedaz", contact), 0, 1);
    contactLayout->addWidget(new QLabel(QStringLiteral("Serwis"), contact), 1, 0);
    contactLayout->addWidget(Label7 = link(QStringLiteral("serwis@velmo.pl"), "Label7", contact), 1, 1);
    contactLayout->addWidget(new QLabel(QStringLiteral("Dni robocze, 8:00 - 16:00"), contact), 2, 0, 1, 2);
    contactLayout->addWidget(Link_StronaKontakt = link(QStringLiteral("www.velmo.pl"), "Link_StronaKontakt", contact),
                             3, 0, 1, 2);
    PageControl1->addTab(contact, QStringLiteral("&Kontakt"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(BannerImage);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addWidget(LName);
    body->addWidget(LParametry);
    body->addWidget(LPolaczenie);
    body->addWidget(PageControl1);
    body->addWidget(BOk, 0, Qt::AlignRight);
    layout->addLayout(body);

    auto* links = new TClickFilter(this, [this](QLabel* label) { LinkClick(label); });
    for (QLabel* label :
         {Link_WersjeProgramu, Link_Wersje, Link_ZasadyAktualizacji, Link_ManagerRadzi, Link_Strona, Link_StronaKontakt})
        label->installEventFilter(links);
    auto* mails = new TClickFilter(this, [this](QLabel* label) { MailToClick(label); });
    EMSprzedaz->installEventFilter(mails);
    Label7->installEventFilter(mails);
}

QString TFAbout::BuildDate(const QString& programFolder, const QString& programFile)
{
    const QString fileDate = FormatDateTime(QStringLiteral("dd.mm.yyyy"), QFileInfo(programFile).lastModified());
    QString date = TIniFile(programFolder + QStringLiteral("/admin_init.ini"))
                       .ReadString(QStringLiteral("INSTALL"), QStringLiteral("BUILDDATE"), fileDate);
    for (QChar c : {u'\\', u'/', u'-'})
        date.replace(c, u'.');
    return date.isEmpty() ? fileDate : date;
}

void TFAbout::FormShow()
{
    const QString server = TConnectionString::ServerName();
    const QString database = TConnectionString::DatabaseName();
    const bool known = !server.isEmpty() && !database.isEmpty();
    LParametry->setText(QStringLiteral("Parametry połączenia (") + QStringLiteral("Serwer: ") + server +
                        QStringLiteral(", ") + QStringLiteral("Baza danych: ") + database + u')');
    LParametry->setVisible(known);
    LPolaczenie->setVisible(known);
    if (TAktualnePolaczenie::Szyfrowane && TConnectionString::GetTrustServerCertificate())
        LPolaczenie->setText(QStringLiteral("Połączenie szyfrowane (obniżone bezpieczeństwo)"));
    else if (TAktualnePolaczenie::Szyfrowane)
        LPolaczenie->setText(QStringLiteral("Połączenie szyfrowane (bezpieczne)"));
    else
        LPolaczenie->setText(QStringLiteral("Połączenie nieszyfrowane"));
    const QString folder = Ctx ? Ctx->Folders().GetAplikacji() : QCoreApplication::applicationDirPath();
    LName->setText(QStringLiteral("Velmo Dormo - wersja 9.20.0.") + QStringLiteral(" z dnia ") +
                   BuildDate(folder, QCoreApplication::applicationFilePath()));
}

void TFAbout::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFAbout::LinkClick(QLabel* label)
{
    runLink(this, label, [this, label] {
        if (label == Link_WersjeProgramu) {
            if (WebHelpSystem)
                WebHelpSystem->Viewer().DisplayHelpByContext(1003);
            return;
        }
        QString address;
        if (label == Link_ManagerRadzi)
            address = helpSite() + QStringLiteral("menedzer-radzi");
        else if (label == Link_Wersje)
            address = makerSite() + QStringLiteral("aktualne-wersje-programow/");
        else if (label == Link_ZasadyAktualizacji)
            address = makerSite() + QStringLiteral("aktualizacja/#tab-4");
        else if (!FMain)
            address = makerSite();
        if (address.isEmpty()) {
            // The maker's own page shows in the information dashboard.
            FMain->OpenDashboard()->ShowPage(2);
            return;
        }
        OpenWebPage(QUrl(AddProgramUrlParams(address, QString())));
    });
}

void TFAbout::MailToClick(QLabel* label)
{
    runLink(this, label, [label] {
        if (DataM)
            DataM->SendMail(label->text(), QStringLiteral("Nowa wiadomość"), QString());
    });
}

#include "moc_About.cpp"
