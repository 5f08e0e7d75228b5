#include "dormo/integrations/KonfiguracjaPontivo.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/integrations/VelmoPontivo.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace {

template <class W> W* pontivoNamed(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPlainTextEdit* pontivoMemo(QWidget* parent, const char* name)
{
    auto* edit = pontivoNamed(new QPlainTextEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMaximumHeight(90);
    return edit;
}

} // namespace

TFKonfiguracjaPontivo::TFKonfiguracjaPontivo(QWidget* owner, TFirmaBiuraPontivo& office)
    : QDialog(owner), m_office(office)
{
    setObjectName(QStringLiteral("TFKonfiguracjaPontivo"));
    setWindowTitle(QStringLiteral("Konfiguracja usługi Pontivo"));
    setMinimumWidth(520);
    auto* column = new QVBoxLayout(this);
    LabelCaption = pontivoNamed(new QLabel(QStringLiteral("Konfiguracja usługi Pontivo"), this), "LabelCaption");
    QFont big = LabelCaption->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LabelCaption->setFont(big);
    column->addWidget(LabelCaption);

    auto* status = new QHBoxLayout;
    ImageStatus = pontivoNamed(new QLabel(this), "ImageStatus");
    ImageStatus->setFixedSize(32, 32);
    ImageStatus->setScaledContents(true);
    LabelStatus = pontivoNamed(new QLabel(this), "LabelStatus");
    status->addWidget(ImageStatus);
    status->addWidget(LabelStatus, 1);
    column->addLayout(status);

    MemoInfo = pontivoMemo(this, "MemoInfo");
    MemoInfo->setPlainText(
        QStringLiteral("Usługa Pontivo przyjmuje dokumenty, w tym faktury z KSeF, do bufora dokumentów programu. "
                       "Konfiguracja rejestruje firmę biura rachunkowego jako klienta usługi, uruchamia program "
                       "konfiguracji usługi i zakłada czynności automatyczne.\nWskaż firmę biura i naciśnij "
                       "„Dalej”."));
    column->addWidget(MemoInfo);

    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(new QLabel(QStringLiteral("Firma biura rachunkowego:"), this));
    cbFirmaBiura = pontivoNamed(new QComboBox(this), "cbFirmaBiura");
    cbFirmaBiura->addItem(QStringLiteral("(nie wskazano)"), 0);
    const dormo::db::Recordset companies = DataM->EC->Connection()->Query(
        QStringLiteral("select ID_FIRMY, coalesce(NAZWA, '') from FIRMA where ID_FIRMY > 0 order by NAZWA, ID_FIRMY"));
    for (; companies && !companies->AtEnd(); companies->Next())
        cbFirmaBiura->addItem(companies->Value(1).toString(), companies->Value(0).toInt());
    cbFirmaBiura->setCurrentIndex(std::max(0, cbFirmaBiura->findData(m_office.ID)));
    officeRow->addWidget(cbFirmaBiura, 1);
    column->addLayout(officeRow);

    MemoStatus = pontivoMemo(this, "MemoStatus");
    column->addWidget(MemoStatus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // A button with the label of its key centred below it.
    const auto withKey = [this, buttons](QPushButton*& button, const char* buttonName, const QString& caption,
                                         QLabel*& key, const char* keyName, const QString& keyCaption) {
        auto* pair = new QVBoxLayout;
        button = pontivoNamed(new QPushButton(caption, this), buttonName);
        key = pontivoNamed(new QLabel(keyCaption, this), keyName);
        key->setAlignment(Qt::AlignHCenter);
        pair->addWidget(button);
        pair->addWidget(key);
        buttons->addLayout(pair);
    };
    withKey(ButtonNext, "ButtonNext", QStringLiteral("Dalej"), ShortcutNext, "ShortcutNext", QStringLiteral("F10"));
    withKey(ButtonExit, "ButtonExit", QStringLiteral("Zamknij"), ShortcutExit, "ShortcutExit", QStringLiteral("Esc"));
    column->addLayout(buttons);

    connect(ButtonNext, &QPushButton::clicked, this, [this] { ButtonNextClick(); });
    connect(ButtonExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbFirmaBiura, &QComboBox::currentIndexChanged, this, [this] { odswiezStatus(); });
    odswiezStatus();
}

int TFKonfiguracjaPontivo::wybranaFirma() const
{
    return cbFirmaBiura->currentData().toInt();
}

void TFKonfiguracjaPontivo::odswiezStatus()
{
    const int company = wybranaFirma();
    m_configured = company != 0 && CzyTenantPontivoSkonfigurowany(company);
    const QStyle::StandardPixmap picture =
        m_configured ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning;
    ImageStatus->setPixmap(style()->standardIcon(picture).pixmap(32, 32));
    ImageStatus->setProperty("ImageIndex", m_configured ? 0 : 1);
    LabelStatus->setText(m_configured ? QStringLiteral("Usługa Pontivo jest skonfigurowana.")
                                      : QStringLiteral("Usługa Pontivo nie jest skonfigurowana."));
    if (company == 0) {
        MemoStatus->setPlainText(QStringLiteral("Nie wskazano firmy biura rachunkowego."));
        return;
    }
    TFirmaBiuraPontivo shown;
    shown.Wczytaj(company);
    QString text = QStringLiteral("Firma biura rachunkowego: ") + shown.Nazwa;
    if (!shown.PelnaNazwa.isEmpty() && shown.PelnaNazwa != shown.Nazwa)
        text += u'\n' + shown.PelnaNazwa;
    if (!shown.NIP.isEmpty())
        text += QStringLiteral("\nNIP: ") + shown.NIP;
    MemoStatus->setPlainText(text);
}

void TFKonfiguracjaPontivo::ButtonNextClick()
{
    const int company = wybranaFirma();
    if (company == 0) {
        MsgBoxAlert(QStringLiteral("Wskaż firmę biura rachunkowego, dla której ma zostać skonfigurowana usługa "
                                   "Pontivo."));
        return;
    }
    if (company != m_office.ID)
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("FirmaBiura"), company, TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeProgram, 0, 0);
    m_office.Wczytaj(company);
    accept();
}

void TFKonfiguracjaPontivo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        ButtonNext->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        ButtonExit->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_KonfiguracjaPontivo.cpp"
