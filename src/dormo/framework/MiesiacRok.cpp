#include "dormo/framework/MiesiacRok.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

#include "dormo/framework/Formatka.h"
#include "platform/base/UiService.h"

namespace {

QString miesiacRokText(const QDate& date)
{
    return date.toString(QStringLiteral("MM.yyyy"));
}

QLabel* miesiacRokLabel(QWidget* parent, const char* name, bool middle)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(!middle);
    if (middle)
        font.setPixelSize(17);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

TFMiesiacRokFr::TFMiesiacRokFr(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("FrMiesiacRok"));
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(254, 141);
    SeasonPicture = new QLabel(this);
    SeasonPicture->setObjectName(QStringLiteral("SeasonPicture"));
    SeasonPicture->setAlignment(Qt::AlignCenter);
    SeasonPicture->setStyleSheet(QStringLiteral("color: #c8c8c8; font-size: 10px;"));
    lbNastepnyRok = miesiacRokLabel(this, "lbNastepnyRok", false);
    lbPoprzedniMiesiac = miesiacRokLabel(this, "lbPoprzedniMiesiac", false);
    lbBiezacy = miesiacRokLabel(this, "lbBiezacy", true);
    lbNastepnyMiesiac = miesiacRokLabel(this, "lbNastepnyMiesiac", false);
    lbPoprzedniRok = miesiacRokLabel(this, "lbPoprzedniRok", false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(SeasonPicture, 0, 0, 3, 3);
    grid->addWidget(lbNastepnyRok, 0, 1);
    grid->addWidget(lbPoprzedniMiesiac, 1, 0);
    grid->addWidget(lbBiezacy, 1, 1);
    grid->addWidget(lbNastepnyMiesiac, 1, 2);
    grid->addWidget(lbPoprzedniRok, 2, 1);
    for (QLabel* neighbour : {lbNastepnyRok, lbPoprzedniMiesiac, lbNastepnyMiesiac, lbPoprzedniRok}) {
        neighbour->setCursor(Qt::PointingHandCursor);
        neighbour->installEventFilter(this);
    }
}

bool TFMiesiacRokFr::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QFrame::eventFilter(watched, event);
    if (watched == lbPoprzedniMiesiac)
        MoveMonths(-1);
    else if (watched == lbNastepnyMiesiac)
        MoveMonths(1);
    else if (watched == lbNastepnyRok)
        MoveYears(1);
    else if (watched == lbPoprzedniRok)
        MoveYears(-1);
    else
        return QFrame::eventFilter(watched, event);
    return true;
}

void TFMiesiacRokFr::SetMonthYear(int year, int month)
{
    m_yearChanged = false;
    m_initialYear = year;
    m_year = year;
    m_month = month;
    SetDate(QDate(year, month, 1));
}

void TFMiesiacRokFr::MoveYears(int n)
{
    SetDate(m_date.addYears(n));
}

void TFMiesiacRokFr::MoveMonths(int n)
{
    SetDate(m_date.addMonths(n));
}

void TFMiesiacRokFr::MoveQuarters(int n)
{
    SetDate(m_date.addMonths(3 * n));
}

void TFMiesiacRokFr::SetDate(const QDate& date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    m_year = date.year();
    m_month = date.month();
    m_yearChanged = m_year != m_initialYear;
    redraw();
}

void TFMiesiacRokFr::redraw()
{
    ++m_redraws;
    lbBiezacy->setText(miesiacRokText(m_date) + QStringLiteral("\r\n") + QString::number((m_date.month() + 2) / 3) +
                       QStringLiteral(".kw"));
    lbNastepnyMiesiac->setText(miesiacRokText(m_date.addMonths(1)));
    lbPoprzedniMiesiac->setText(miesiacRokText(m_date.addMonths(-1)));
    lbNastepnyRok->setText(miesiacRokText(m_date.addYears(1)));
    lbPoprzedniRok->setText(miesiacRokText(m_date.addYears(-1)));
}

QString TFMiesiacRokFr::SeasonPictureOf(const QDate& date)
{
    const int n = date.month() * 100 + date.day();
    if (n >= 1219 || n <= 106)
        return QStringLiteral("imChoinka");
    if (n <= 210)
        return QStringLiteral("imGwiazdka");
    if (n <= 215)
        return QStringLiteral("imWalentynki");
    if (n <= 320)
        return QStringLiteral("imGwiazdka");
    if (n <= 501)
        return QStringLiteral("imLiscMocnoZielony");
    if (n <= 825)
        return QStringLiteral("imSlonce");
    if (n <= 910)
        return QStringLiteral("imTablica");
    if (n <= 1031)
        return QStringLiteral("imJesien");
    if (n <= 1130)
        return QStringLiteral("imJesienPozna");
    return QStringLiteral("imBalwan");
}

void TFMiesiacRokFr::ShowSeasonPicture(const QDate& date)
{
    // The pictures are drawn as a quiet symbol behind the labels.
    static const QHash<QString, QString> symbols = {
        {QStringLiteral("imChoinka"), QStringLiteral("🎄")},     {QStringLiteral("imGwiazdka"), QStringLiteral("❄")},
        {QStringLiteral("imWalentynki"), QStringLiteral("♥")},   {QStringLiteral("imLiscMocnoZielony"), QStringLiteral("🌱")},
        {QStringLiteral("imSlonce"), QStringLiteral("☀")},       {QStringLiteral("imTablica"), QStringLiteral("✎")},
        {QStringLiteral("imJesien"), QStringLiteral("🍂")},      {QStringLiteral("imJesienPozna"), QStringLiteral("🍁")},
        {QStringLiteral("imBalwan"), QStringLiteral("☃")},
    };
    m_picture = SeasonPictureOf(date);
    SeasonPicture->setText(symbols.value(m_picture));
    SeasonPicture->setToolTip(m_picture);
    SeasonPicture->show();
    SeasonPicture->lower();
}

TFSzybkiMiesiac::TFSzybkiMiesiac(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FSzybkiMiesiac"));
    setStyleSheet(QStringLiteral("TFSzybkiMiesiac { background: white; }"));
    setWindowOpacity(220.0 / 255.0);
    FrMiesiacRok = new TFMiesiacRokFr(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FrMiesiacRok);
    resize(254, 141);
    FrMiesiacRok->ShowSeasonPicture(QDate::currentDate());
    setToolTip(QStringLiteral("PgUp,PgDown - zmiana kwartału\r\nStrzałki pionowe - zmiana roku\r\n"
                              "Strzałki poziome - zmiana miesiąca\r\nHome - bieżący miesiąc kalendarzowy"));
}

bool TFSzybkiMiesiac::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        FrMiesiacRok->MoveQuarters(1);
        return true;
    case Qt::Key_PageDown:
        FrMiesiacRok->MoveQuarters(-1);
        return true;
    case Qt::Key_Home:
        FrMiesiacRok->SetDate(QDate::currentDate());
        return true;
    case Qt::Key_Left:
        FrMiesiacRok->MoveMonths(-1);
        return true;
    case Qt::Key_Right:
        FrMiesiacRok->MoveMonths(1);
        return true;
    case Qt::Key_Up:
        FrMiesiacRok->MoveYears(1);
        return true;
    case Qt::Key_Down:
        FrMiesiacRok->MoveYears(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void TFSzybkiMiesiac::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key()))
        event->accept();
    else
        event->ignore();
}

int TFSzybkiMiesiac::ShowModal()
{
    return UiService::Current().RunModal(*this);
}

TFMonthQuestion::TFMonthQuestion(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FMonthQuestion"));
    setWindowTitle(QStringLiteral("Wybierz miesiąc"));
    static const char* const names[12] = {"CStyczen", "CLuty",    "CMarzec",   "CKwiecien",    "CMaj",       "CCzerwiec",
                                          "CLipiec",  "CSierpien", "CWrzesien", "CPazdziernik", "CListopad", "CGrudzien"};
    static const char* const roman[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    GBMiesiaceOdpisow = new QGroupBox(QStringLiteral(" Wybierz miesiące "), this);
    auto* grid = new QGridLayout(GBMiesiaceOdpisow);
    for (int i = 0; i < 12; ++i) {
        Months[i] = new QCheckBox(QString::fromLatin1(roman[i]), GBMiesiaceOdpisow);
        Months[i]->setObjectName(QString::fromLatin1(names[i]));
        Months[i]->setChecked(true);
        grid->addWidget(Months[i], i / 6, i % 6);
    }
    WFBZaznaczWszystkie = new QPushButton(QStringLiteral("&Wszystkie"), GBMiesiaceOdpisow);
    WFBZaznaczWszystkie->setObjectName(QStringLiteral("WFBZaznaczWszystkie"));
    WFBZaznaczWszystkie->setAutoDefault(false);
    grid->addWidget(WFBZaznaczWszystkie, 0, 6, 2, 1);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    // Each key under its own button, as in the program's forms.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [button, name, key] : {std::tuple{BOK, "WFLOK", QStringLiteral("Enter")},
                                            std::tuple{BAnuluj, "WFLAnuluj", QStringLiteral("Esc")}}) {
        auto* column = new QVBoxLayout;
        column->setSpacing(3);
        column->addWidget(button);
        column->addWidget(FormKeyLabel(this, name, key, button));
        buttons->addLayout(column);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GBMiesiaceOdpisow);
    layout->addLayout(buttons);
    connect(WFBZaznaczWszystkie, &QPushButton::clicked, this, [this] { WFBZaznaczWszystkieClick(); });
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMonthQuestion::WFBZaznaczWszystkieClick()
{
    bool all = true;
    for (const QCheckBox* box : Months)
        all = all && box->isChecked();
    for (QCheckBox* box : Months)
        box->setChecked(!all);
}

void TFMonthQuestion::done(int result)
{
    m_result = 0;
    for (int i = 0; i < 12; ++i)
        if (Months[i]->isChecked())
            m_result |= 1 << i;
    QDialog::done(result);
}

int TFMonthQuestion::ShowModal()
{
    return UiService::Current().RunModal(*this);
}

#include "moc_MiesiacRok.cpp"
