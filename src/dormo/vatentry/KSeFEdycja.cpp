#include "dormo/vatentry/KSeFEdycja.h"

#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <tuple>

#include "dormo/framework/RowFields.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/UrlOpener.h"
#include "platform/tools/ListaParametrow.h"

namespace dormo::vatentry {

namespace ksef {

namespace {

bool realDate(const QString& yyyymmdd)
{
    return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).isValid();
}

const QString kUpoAddress = QStringLiteral("https://ksef.mf.gov.pl/upo/");

} // namespace

bool IdIsValid(const QString& id)
{
    static const QRegularExpression form(QStringLiteral("^\\d{10}-(\\d{8})-[0-9A-F]{12}-[0-9A-F]{2}$"));
    const QRegularExpressionMatch m = form.match(id);
    return m.hasMatch() && realDate(m.captured(1));
}

bool UpoRefIsValid(const QString& ref)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{8})-[A-Z]{2}-[0-9A-F]{10}-[0-9A-F]{10}-[0-9A-F]{2}$"));
    const QRegularExpressionMatch m = form.match(ref);
    return m.hasMatch() && realDate(m.captured(1));
}

QString UpoUrlRef(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QStringLiteral("https") || address.host().isEmpty() ||
        address.hasQuery() || address.hasFragment())
        return {};
    QString path = address.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    const QString ref = path.section(u'/', -1);
    return UpoRefIsValid(ref) ? ref : QString();
}

bool UpoUrlIsValid(const QString& url) { return !UpoUrlRef(url).isEmpty(); }

QString UpoUrlMake(int system, const QString& ref)
{
    if (system != 1 || !UpoRefIsValid(ref))
        return {};
    return kUpoAddress + ref;
}

QString DataSourceName(int code)
{
    static const QStringList names{QStringLiteral("Ręcznie"), QStringLiteral("Plik XML"), QStringLiteral("Pontivo"),
                                   QStringLiteral("KSeF"), QStringLiteral("OCR")};
    return code >= 0 && code < names.size() ? names.at(code) : QString();
}

QString KeyStatusText(int keyStatus)
{
    static const QStringList texts{QStringLiteral("Nieznany/Nie dotyczy"), QStringLiteral("Brak klucza"),
                                   QStringLiteral("Klucz niezgodny"), QStringLiteral("Klucz nieodkodowalny")};
    return keyStatus >= 0 && keyStatus < texts.size() ? texts.at(keyStatus) : QString();
}

QString StatusText(int status, int keyStatus)
{
    switch (status) {
    case 0: return QStringLiteral("Nieznany/Nie dotyczy");
    case 1: return QStringLiteral("Niepotwierdzony (") + QLocale().toLower(KeyStatusText(keyStatus)) + u')';
    case 2: return QStringLiteral("Potwierdzony");
    case 3: return QStringLiteral("Zweryfikowany");
    default: return {};
    }
}

namespace {
const QStringList& modeCodes()
{
    static const QStringList codes{QString(),
                                   QStringLiteral("ONLINE"),
                                   QStringLiteral("OFFLINE24"),
                                   QStringLiteral("OFFLINE"),
                                   QStringLiteral("EMERGENCY"),
                                   QStringLiteral("CRITICAL ERROR"),
                                   QStringLiteral("CRITICAL FAILURE")};
    return codes;
}
} // namespace

int ModeFromCode(const QString& code)
{
    const QString key = QLocale().toUpper(code.trimmed());
    const int mode = int(modeCodes().indexOf(key));
    return mode;
}

QString ModeName(int mode)
{
    static const QStringList names{QStringLiteral("<Brak>"),         QStringLiteral("KSeF Online"),
                                   QStringLiteral("KSeF Offline24"), QStringLiteral("KSeF Offline"),
                                   QStringLiteral("KSeF Awaryjny"),  QStringLiteral("KSeF Awaria całkowita"),
                                   QStringLiteral("KSeF Awaria całkowita")};
    return mode >= 0 && mode < names.size() ? names.at(mode) : QString();
}

int StatusIcon(int status, int keyStatus)
{
    switch (status) {
    case 0: return picture::None;
    case 1: return keyStatus >= 1 && keyStatus <= 3 ? picture::KeyProblem : picture::Unconfirmed;
    case 2: return picture::Confirmed;
    case 3: return picture::Verified;
    default: return picture::Unconfirmed;
    }
}

int ModeIcon(int mode)
{
    switch (mode) {
    case 1: return picture::Online;
    case 2:
    case 3: return picture::Offline;
    case 4: return picture::Emergency;
    case 5:
    case 6: return picture::TotalFailure;
    default: return picture::None;
    }
}

namespace {

constexpr int kSide = 16;

// A filled disc with a darker rim, the ground of most pictures.
void disc(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void tick(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

// An exclamation mark of the colour: a bar and a dot.
void exclamation(QPainter& p, const QColor& colour, double top, double bottom)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, top), QPointF(8, bottom));
    p.drawPoint(QPointF(8, bottom + 3));
}

QImage draw(int index)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white(Qt::white);
    switch (index) {
    case picture::Offline: // a clock: sent later
        disc(p, QColor(240, 176, 32));
        p.setPen(QPen(white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case picture::Online:
        disc(p, QColor(46, 160, 67));
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        break;
    case picture::TotalFailure:
        disc(p, QColor(200, 40, 40));
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case picture::Emergency:
        p.setPen(QPen(QColor(170, 90, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(245, 140, 20));
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
        exclamation(p, Qt::black, 6, 9.5);
        break;
    case picture::Unconfirmed: { // a question mark: not known yet
        disc(p, QColor(140, 140, 140));
        QPainterPath hook;
        hook.moveTo(5.5, 6.5);
        hook.cubicTo(5.5, 3.5, 10.5, 3.5, 10.5, 6);
        hook.cubicTo(10.5, 8, 8, 8, 8, 10);
        p.setPen(QPen(white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    case picture::Verified:
        tick(p, QColor(30, 150, 50));
        break;
    case picture::None: // a short grey dash: nothing to show
        p.setPen(QPen(QColor(150, 150, 150), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case picture::Confirmed:
        tick(p, QColor(30, 100, 200));
        break;
    case picture::KeyProblem:
        disc(p, QColor(200, 40, 40));
        exclamation(p, white, 4, 8.5);
        break;
    default:
        break;
    }
    p.end();
    return image;
}

} // namespace

QPixmap Picture(int index)
{
    // Kept as images: they outlive the application object, which pixmaps must not.
    static QHash<int, QImage> drawn;
    auto found = drawn.constFind(index);
    if (found == drawn.constEnd())
        found = drawn.insert(index, draw(index));
    return QPixmap::fromImage(*found);
}

} // namespace ksef

namespace {

QDateTime joined(const QCheckBox* box, const QDateEdit* date, const QTimeEdit* time)
{
    return box->isChecked() ? QDateTime(date->date(), time->time()) : QDateTime();
}

TDateTime asTDateTime(const QDateTime& when) { return when.isValid() ? TDateTime(when) : TDateTime(); }

QDateTime momentOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString text = value.toString().trimmed();
    text.replace(u' ', u'T');
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        when = QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
    return when;
}

// Setting a style sheet polishes the edit again even when the sheet is the same: only a change is set.
void colour(QLineEdit* edit, bool good)
{
    const QString sheet = good ? QStringLiteral("QLineEdit { background: white; }")
                               : QStringLiteral("QLineEdit { background: rgb(255, 192, 192); }");
    if (edit->styleSheet() != sheet)
        edit->setStyleSheet(sheet);
}

void showFormat(QDateTimeEdit* edit, const QString& format)
{
    if (edit->displayFormat() != format)
        edit->setDisplayFormat(format);
}

} // namespace

TKSeFEdycja::TKSeFEdycja(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("KSeF"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    KSeFGroupBox = new QGroupBox(QStringLiteral(" KSeF "), this);
    KSeFGroupBox->setObjectName(QStringLiteral("KSeFGroupBox"));
    outer->addWidget(KSeFGroupBox);
    auto* grid = new QGridLayout(KSeFGroupBox);

    auto name = [](auto* w, const char* n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    IDEdit = name(new QLineEdit(KSeFGroupBox), "IDEdit");
    IDEdit->setMaxLength(50);
    grid->addWidget(new QLabel(QStringLiteral("Numer"), KSeFGroupBox), 0, 0);
    grid->addWidget(IDEdit, 0, 1, 1, 3);

    auto momentRow = [&](int row, const QString& caption, QCheckBox*& box, QDateEdit*& date, QTimeEdit*& time,
                         const char* boxName, const char* dateName, const char* timeName) {
        box = name(new QCheckBox(caption, KSeFGroupBox), boxName);
        date = name(new QDateEdit(KSeFGroupBox), dateName);
        date->setCalendarPopup(true);
        time = name(new QTimeEdit(KSeFGroupBox), timeName);
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        // Ticking the box first offers the present moment.
        const QDateTime now = QDateTime::currentDateTime();
        date->setDate(now.date());
        time->setTime(now.time());
        grid->addWidget(box, row, 0, 1, 2);
        grid->addWidget(date, row, 2);
        grid->addWidget(time, row, 3);
        connect(box, &QCheckBox::clicked, this, [this] { RefreshControls(); });
    };
    momentRow(1, QStringLiteral("Data i czas potwierdzenia"), DataPotwierdzeniaNotNullCheckBox, DataPotwierdzeniaEdit,
              CzasPotwierdzeniaEdit, "DataPotwierdzeniaNotNullCheckBox", "DataPotwierdzeniaEdit",
              "CzasPotwierdzeniaEdit");
    momentRow(2, QStringLiteral("Data i czas wysłania"), DataWyslaniaNotNullCheckBox, DataWyslaniaEdit, CzasWyslaniaEdit,
              "DataWyslaniaNotNullCheckBox", "DataWyslaniaEdit", "CzasWyslaniaEdit");

    ZrodloDanychRadioGroup = name(new QGroupBox(QStringLiteral(" Wprowadzono "), KSeFGroupBox), "ZrodloDanychRadioGroup");
    ZrodloDanychRadioGroup->setEnabled(false);
    new QVBoxLayout(ZrodloDanychRadioGroup);
    grid->addWidget(ZrodloDanychRadioGroup, 0, 4, 4, 1);

    UPOURLEdit = name(new QLineEdit(KSeFGroupBox), "UPOURLEdit");
    UPOURLButton = name(new QToolButton(KSeFGroupBox), "UPOURLButton");
    UPOURLButton->setText(QStringLiteral("UPO"));
    UPOURLButton->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("Adres do UPO"), KSeFGroupBox), 3, 0);
    grid->addWidget(UPOURLEdit, 3, 1, 1, 2);
    grid->addWidget(UPOURLButton, 3, 3);
    UPOReferenceEdit = name(new QLineEdit(KSeFGroupBox), "UPOReferenceEdit");
    grid->addWidget(new QLabel(QStringLiteral("Ref. UPO"), KSeFGroupBox), 4, 0);
    grid->addWidget(UPOReferenceEdit, 4, 1, 1, 3);
    ModyfikowanyCheckBox =
        name(new QCheckBox(QStringLiteral("Dane są zmodyfikowane po impor."), KSeFGroupBox), "ModyfikowanyCheckBox");
    ModyfikowanyCheckBox->setEnabled(false);
    grid->addWidget(ModyfikowanyCheckBox, 4, 4);

    auto labelled = [&](QLabel*& image, QLabel*& text, const char* imageName, const char* textName) {
        image = name(new QLabel(KSeFGroupBox), imageName);
        image->setFixedSize(16, 16);
        text = name(new QLabel(KSeFGroupBox), textName);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(image);
        row->addWidget(text, 1);
        return row;
    };
    grid->addWidget(new QLabel(QStringLiteral("Status"), KSeFGroupBox), 5, 0);
    grid->addLayout(labelled(StatusImage, StatusTextLabel, "StatusImage", "StatusTextLabel"), 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tryb"), KSeFGroupBox), 5, 2);
    grid->addLayout(labelled(TrybImage, TrybTextLabel, "TrybImage", "TrybTextLabel"), 5, 3, 1, 2);

    connect(IDEdit, &QLineEdit::textChanged, this, [this] { IDEditChange(); });
    connect(IDEdit, &QLineEdit::editingFinished, this, [this] { RefreshControls(); });
    connect(UPOURLEdit, &QLineEdit::textChanged, this, [this] { RefreshControls(); });
    connect(UPOReferenceEdit, &QLineEdit::textChanged, this, [this] { RefreshControls(); });
    connect(UPOURLButton, &QToolButton::clicked, this, [this] { UPOURLButtonClick(); });
    connect(UPOURLEdit, &QLineEdit::editingFinished, this, [this] { UPOURLEditExit(); });
    connect(UPOReferenceEdit, &QLineEdit::editingFinished, this, [this] { UPOReferenceEditExit(); });
    RefreshControls();
}

void TKSeFEdycja::Init()
{
    // The source choices are made on the first use; later uses only choose again (Clear).
    for (int code = int(m_sources.size()); code < 5; ++code) {
        auto* item = new QRadioButton(ksef::DataSourceName(code), ZrodloDanychRadioGroup);
        item->setObjectName(QStringLiteral("ZrodloDanych%1").arg(code));
        ZrodloDanychRadioGroup->layout()->addWidget(item);
        m_sources << item;
    }
    Clear();
}

void TKSeFEdycja::Clear()
{
    SetKSeFID(QString());
    SetDataWyslania(QDateTime());
    SetDataPotwierdzenia(QDateTime());
    SetUPOURL(QString());
    SetUPOReference(QString());
    SetZrodloDanych(0);
    SetModyfikowany(false);
    SetStatus(0);
    SetStatusBlad(0);
    SetTryb(0);
}

void TKSeFEdycja::LoadFromFields(TADODataSet& row)
{
    SetKSeFID(RowText(row, "KSeF_ID"));
    SetDataPotwierdzenia(momentOf(RowValue(row, "KSeF_Data_Potwierdzenia")));
    SetDataWyslania(momentOf(RowValue(row, "KSeF_Data_Wyslania")));
    SetUPOURL(RowText(row, "KSeF_UPO_URL"));
    SetUPOReference(RowText(row, "KSeF_UPO_Reference"));
    SetZrodloDanych(RowInt(row, "KSeF_Zrodlo_Danych"));
    SetModyfikowany(RowBool(row, "KSeF_Modyfikowany"));
    SetStatus(RowInt(row, "KSeF_Status"));
    SetStatusBlad(RowInt(row, "KSeF_Status_Blad"));
    SetTryb(ksef::ModeFromCode(RowText(row, "KSeF_Tryb")));
}

namespace {
// The columns of the editable values, and the names they are handed down by.
const QString kParamId = QStringLiteral("KSeF_ID");
const QString kParamConfirmed = QStringLiteral("KSeF_Data_Potwierdzenia");
const QString kParamSent = QStringLiteral("KSeF_Data_Wyslania");
const QString kParamUrl = QStringLiteral("KSeF_UPO_URL");
const QString kParamRef = QStringLiteral("KSeF_UPO_Reference");
const QString kParamSource = QStringLiteral("KSeF_Zrodlo_Danych");
const QString kParamModified = QStringLiteral("KSeF_Modyfikowany");
} // namespace

QList<QPair<QString, QVariant>> TKSeFEdycja::SaveToParameters() const
{
    auto moment = [](const QDateTime& when) { return when.isValid() ? QVariant(when) : QVariant(); };
    return {{kParamId, GetKSeFID()},
            {kParamConfirmed, moment(GetDataPotwierdzenia())},
            {kParamSent, moment(GetDataWyslania())},
            {kParamUrl, GetUPOURL()},
            {kParamRef, GetUPOReference()},
            {kParamSource, GetZrodloDanych()},
            {kParamModified, CzyZmieniono()}};
}

void TKSeFEdycja::SaveToParameterList(TListaParametrow& list) const
{
    list.AddParametr(kParamId, GetKSeFID());
    list.AddParametr(kParamConfirmed, QVariant::fromValue(ConfirmationDate()));
    list.AddParametr(kParamSent, QVariant::fromValue(SendingDate()));
    list.AddParametr(kParamUrl, GetUPOURL());
    list.AddParametr(kParamRef, GetUPOReference());
    list.AddParametr(kParamSource, GetZrodloDanych());
    list.AddParametr(kParamModified, CzyZmieniono());
}

void TKSeFEdycja::LoadFromParameterList(const TListaParametrow& list)
{
    // The zero moment is a date not set.
    auto moment = [&](const QString& name) {
        const TDateTime when = GetParametrDate(list, name, TDateTime());
        return when.IsEmpty() ? QDateTime() : when.ToQDateTime();
    };
    SetKSeFID(GetParametrText(list, kParamId, QString()));
    SetDataPotwierdzenia(moment(kParamConfirmed));
    SetDataWyslania(moment(kParamSent));
    SetUPOURL(GetParametrText(list, kParamUrl, QString()));
    SetUPOReference(GetParametrText(list, kParamRef, QString()));
    SetZrodloDanych(GetParametrInt(list, kParamSource, 0));
    SetModyfikowany(GetParametrBool(list, kParamModified, false));
}

void TKSeFEdycja::SetKSeFID(const QString& id)
{
    if (IDEdit->text() == id)
        return;
    IDEdit->setText(id);
    SaveLast();
}

void TKSeFEdycja::SetUPOURL(const QString& url)
{
    if (UPOURLEdit->text() == url)
        return;
    UPOURLEdit->setText(url);
    SaveLast();
}

void TKSeFEdycja::SetUPOReference(const QString& ref)
{
    if (UPOReferenceEdit->text() == ref)
        return;
    UPOReferenceEdit->setText(ref);
    SaveLast();
}

void TKSeFEdycja::setMoment(QCheckBox* box, QDateEdit* date, QTimeEdit* time, const QDateTime& when)
{
    if (joined(box, date, time) == when && box->isChecked() == when.isValid())
        return;
    box->setChecked(when.isValid());
    const QDateTime shown = when.isValid() ? when : QDateTime::currentDateTime();
    date->setDate(shown.date());
    time->setTime(shown.time());
    SaveLast();
    RefreshControls();
}

void TKSeFEdycja::SetDataWyslania(const QDateTime& when)
{
    setMoment(DataWyslaniaNotNullCheckBox, DataWyslaniaEdit, CzasWyslaniaEdit, when);
}

void TKSeFEdycja::SetDataPotwierdzenia(const QDateTime& when)
{
    setMoment(DataPotwierdzeniaNotNullCheckBox, DataPotwierdzeniaEdit, CzasPotwierdzeniaEdit, when);
}

void TKSeFEdycja::SetZrodloDanych(int code)
{
    for (int i = 0; i < m_sources.size(); ++i)
        m_sources.at(i)->setChecked(i == code);
    SaveLast();
}

void TKSeFEdycja::SetModyfikowany(bool modified)
{
    m_modified = modified;
    ModyfikowanyCheckBox->setChecked(modified);
    SaveLast();
}

void TKSeFEdycja::SetStatus(int status)
{
    m_status = status;
    RefreshControls();
}

void TKSeFEdycja::SetStatusBlad(int keyStatus)
{
    m_keyStatus = keyStatus;
    RefreshControls();
}

void TKSeFEdycja::SetTryb(int mode)
{
    m_mode = mode;
    RefreshControls();
}

QString TKSeFEdycja::GetKSeFID() const { return IDEdit->text().trimmed(); }
QDateTime TKSeFEdycja::GetDataWyslania() const
{
    return joined(DataWyslaniaNotNullCheckBox, DataWyslaniaEdit, CzasWyslaniaEdit);
}
QDateTime TKSeFEdycja::GetDataPotwierdzenia() const
{
    return joined(DataPotwierdzeniaNotNullCheckBox, DataPotwierdzeniaEdit, CzasPotwierdzeniaEdit);
}
QString TKSeFEdycja::GetUPOURL() const { return UPOURLEdit->text().trimmed(); }
QString TKSeFEdycja::GetUPOReference() const { return UPOReferenceEdit->text().trimmed(); }
int TKSeFEdycja::GetZrodloDanych() const
{
    for (int i = 0; i < m_sources.size(); ++i)
        if (m_sources.at(i)->isChecked())
            return i;
    return -1;
}

TDateTime TKSeFEdycja::ConfirmationDate() const { return asTDateTime(GetDataPotwierdzenia()); }
TDateTime TKSeFEdycja::SendingDate() const { return asTDateTime(GetDataWyslania()); }

bool TKSeFEdycja::CzyPoprawne() const
{
    const QString id = GetKSeFID(), ref = GetUPOReference(), url = GetUPOURL();
    if (!id.isEmpty() && !ksef::IdIsValid(id))
        return false;
    if (!ref.isEmpty() && !ksef::UpoRefIsValid(ref))
        return false;
    if (!url.isEmpty() && !ksef::UpoUrlIsValid(url))
        return false;
    return ref.isEmpty() || url.isEmpty() || ref == ksef::UpoUrlRef(url);
}

bool TKSeFEdycja::CzyZmieniono() const
{
    return m_modified || GetKSeFID() != m_last.Id.trimmed() || GetDataWyslania() != m_last.Sent ||
           GetDataPotwierdzenia() != m_last.Confirmed || GetZrodloDanych() != m_last.Source;
}

void TKSeFEdycja::SaveLast()
{
    m_last = {IDEdit->text(), GetDataWyslania(), GetDataPotwierdzenia(), GetUPOURL(), GetUPOReference(),
              GetZrodloDanych()};
}

void TKSeFEdycja::IDEditChange() { RefreshControls(); }

void TKSeFEdycja::UPOURLEditExit()
{
    if (ksef::UpoUrlIsValid(GetUPOURL()) && GetUPOReference().isEmpty())
        UPOReferenceEdit->setText(ksef::UpoUrlRef(GetUPOURL()));
    RefreshControls();
}

void TKSeFEdycja::UPOReferenceEditExit()
{
    if (ksef::UpoRefIsValid(GetUPOReference()) && GetUPOURL().isEmpty())
        UPOURLEdit->setText(ksef::UpoUrlMake(1, GetUPOReference()));
    RefreshControls();
}

void TKSeFEdycja::RefreshControls()
{
    const QString id = GetKSeFID(), ref = GetUPOReference(), url = GetUPOURL();
    const bool idGood = id.isEmpty() || ksef::IdIsValid(id);
    const bool refValid = ksef::UpoRefIsValid(ref), urlValid = ksef::UpoUrlIsValid(url);
    colour(IDEdit, idGood);
    for (auto [box, date, time] : {std::tuple{DataWyslaniaNotNullCheckBox, DataWyslaniaEdit, CzasWyslaniaEdit},
                                   std::tuple{DataPotwierdzeniaNotNullCheckBox, DataPotwierdzeniaEdit,
                                              CzasPotwierdzeniaEdit}}) {
        const bool on = box->isChecked();
        date->setEnabled(on);
        time->setEnabled(date->isEnabled());
        showFormat(date, on ? QStringLiteral("yyyy-MM-dd") : QStringLiteral(" "));
        showFormat(time, on ? QStringLiteral("HH:mm:ss") : QStringLiteral(" "));
    }
    const bool mismatch = refValid && urlValid && ref != ksef::UpoUrlRef(url);
    colour(UPOReferenceEdit, (ref.isEmpty() || refValid) && !mismatch);
    colour(UPOURLEdit, (url.isEmpty() || urlValid) && !mismatch);
    UPOURLButton->setEnabled(urlValid);
    StatusTextLabel->setText(ksef::StatusText(m_status, m_keyStatus));
    StatusImage->setPixmap(ksef::Picture(ksef::StatusIcon(m_status, m_keyStatus)));
    TrybTextLabel->setText(ksef::ModeName(m_mode));
    TrybImage->setPixmap(ksef::Picture(ksef::ModeIcon(m_mode)));
}

// The official receipt of the invoice opens at its address in the browser.
void TKSeFEdycja::UPOURLButtonClick()
{
    const QString url = GetUPOURL().trimmed();
    if (!ksef::UpoUrlIsValid(url))
        return;
    if (!OpenUrl(QUrl(url)))
        MsgBox(QStringLiteral("Nie udało się otworzyć adresu UPO:\n") + url, QStringLiteral("Uwaga"), MB_ICONWARNING);
}

} // namespace dormo::vatentry
