#include "dormo/mainwindow/Closing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/integrations/VelmoArchiwizator.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Zasoby.h"
#include "platform/vcl/Exception.h"

QPixmap ProgramBanner(int width, int height)
{
    QPixmap banner(width, height);
    QPainter painter(&banner);
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    band.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
    painter.fillRect(banner.rect(), band);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(banner.rect().adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Velmo Dormo"));
    return banner;
}

TFClosing::TFClosing(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FClosing"));
    setWindowTitle(QStringLiteral("Zamykanie aplikacji Velmo Dormo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFixedSize(534, 160);

    BannerImage = new QLabel(this);
    BannerImage->setObjectName(QStringLiteral("BannerImage"));
    BannerImage->setFixedHeight(58);
    BannerImage->setPixmap(ProgramBanner(534, 58));
    PowerButtonImage = new QLabel(this);
    PowerButtonImage->setObjectName(QStringLiteral("PowerButtonImage"));
    PowerButtonImage->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(32, 32));
    MessageTextLabel = new QLabel(QStringLiteral("Czy zakończyć pracę z programem") + QStringLiteral(" Velmo Dormo?"),
                                  this);
    MessageTextLabel->setObjectName(QStringLiteral("MessageTextLabel"));
    MessageTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Real buttons with the program's glyphs: flat ones on the white page read as bare words.
    YesButton = new QPushButton(QIcon(TZasoby::Picture(QStringLiteral("object-select-symbolic"))),
                                QStringLiteral("&Tak"), this);
    YesButton->setObjectName(QStringLiteral("YesButton"));
    YesButton->setDefault(true);
    NoButton = new QPushButton(QIcon(TZasoby::Picture(QStringLiteral("window-close-symbolic"))),
                               QStringLiteral("&Nie"), this);
    NoButton->setObjectName(QStringLiteral("NoButton"));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: silver"));
    BackupCheckBox =
        new QCheckBox(QStringLiteral("po zakończeniu pracy chcę zrobić kopię zapasową bazy danych"), this);
    BackupCheckBox->setObjectName(QStringLiteral("BackupCheckBox"));
    BackupCheckBox->setStyleSheet(QStringLiteral("color: red"));
    BackupCheckBox->hide();
    BackupInfoLabel = new QLabel(this);
    BackupInfoLabel->setObjectName(QStringLiteral("BackupInfoLabel"));
    BackupInfoLabel->setAlignment(Qt::AlignCenter);
    BackupInfoLabel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(BannerImage);
    auto* question = new QHBoxLayout;
    question->setContentsMargins(12, 4, 12, 0);
    question->addWidget(PowerButtonImage);
    question->addWidget(MessageTextLabel, 1);
    question->addWidget(YesButton);
    question->addWidget(NoButton);
    layout->addLayout(question);
    layout->addWidget(line);
    layout->addWidget(BackupCheckBox, 0, Qt::AlignHCenter);
    layout->addWidget(BackupInfoLabel);

    connect(YesButton, &QPushButton::clicked, this, &TFClosing::YesButtonClick);
    connect(NoButton, &QPushButton::clicked, this, &TFClosing::NoButtonClick);
    connect(BackupCheckBox, &QCheckBox::clicked, this, &TFClosing::BackupCheckBoxClick);

    // When the database was last copied; the box is ticked by the user for a copy at exit.
    BackupCheckBox->show();
    if (DataM && DataM->EditConnection->Connected()) {
        // A failed read must not keep the user from closing: the line tells why it is missing.
        try {
            BackupInfoLabel->setText(TVelmoArchiwizator().PobierzOstatniaKopie(QString()).Opis());
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Data ostatniej kopii zapasowej"));
            BackupInfoLabel->setText(QStringLiteral("Nie można odczytać daty ostatniej kopii zapasowej: ") + e.Message);
        }
        BackupInfoLabel->show();
    }
}

bool TFClosing::IsBackupConfigured()
{
    return !ProgramOptions::KatalogArchiwum.isEmpty() && QDir(ProgramOptions::KatalogArchiwum).exists() &&
           ProgramOptions::Kompresja >= 0 && ProgramOptions::Kompresja <= 9;
}

void TFClosing::BackupCheckBoxClick(bool checked)
{
    if (!BackupCheckBox->isEnabled() || !checked || IsBackupConfigured())
        return;
    BackupCheckBox->setChecked(false);
    if (!CheckAccess(QStringLiteral("KP.Konf.Inter"), false, 0)) {
        MsgBox(QStringLiteral("Wymagana jest prawidłowa konfiguracja archiwizacji!"), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    if (!MsgBoxYesNo(QStringLiteral("Aby możliwe było wykonanie kopii zapasowej, konieczna jest jej konfiguracja\n"
                                    "Czy chcesz przejść do konfiguracji?")))
        return;
    m_openConfiguration = true;
    ListaParametrow.AddParametr(QStringLiteral("IdZakladki"), 12);
    reject();
}

void OpenArchiveConfiguration()
{
    try {
        RunWindowOrTell(QStringLiteral("TFKonfiguracja"), nullptr, QStringLiteral("Interfejs"));
    } catch (const Exception& e) {
        if (!DataM)
            throw;
        DataM->ApplicationException(nullptr, e);
    }
}

void TFClosing::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QApplication::beep();
}

void TFClosing::YesButtonClick()
{
    if (TAktualnyUzytkownik::ID != 0 && DataM && DataM->EditConnection->Connected()) {
        try {
            DataM->EditConnection->Exec(
                QStringLiteral("Update KP_UZYTKOWNIK Set ID_FIRMY = :firma, ID_UDZIALOWCA = :udzialowiec, "
                               "HOSTPROCESS = '', ADRES_IP = '', NR_SPID = Null Where ID = :id"),
                {{QStringLiteral("firma"), TAktualnaFirma::ID},
                 {QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID},
                 {QStringLiteral("id"), TAktualnyUzytkownik::ID}});
        } catch (const Exception& e) {
            // Shown, and the program still closes.
            DataM->ApplicationException(this, e);
        }
    }
    if (BackupCheckBox->isChecked() && IsBackupConfigured()) {
        try {
            m_archiverProcess = TVelmoArchiwizator().Uruchom();
        } catch (const Exception& e) {
            // The user asked for a copy: the program stays open, so nothing is closed uncopied.
            if (!DataM)
                throw;
            DataM->ApplicationException(this, e);
            return;
        }
    }
    accept();
}

void TFClosing::NoButtonClick()
{
    reject();
}

#include "moc_Closing.cpp"
