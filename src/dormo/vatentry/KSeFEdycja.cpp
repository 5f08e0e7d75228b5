#include "dormo/vatentry/KSeFEdycja.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <tuple>

#include "dormo/core/Data.h"
#include "dormo/core/HelpPages.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/RowFields.h"
#include "dormo/framework/XMLViewer.h"
#include "dormo/internet/HttpRequest.h"
#include "dormo/ksef/KSeF.h"
#include "platform/base/Walidator.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/ListaParametrow.h"

namespace dormo::vatentry {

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

void WczytajSystemyUPO(TADOConnection& connection)
{
    QList<TWalidator::KSeF::UPO::System> systems;
    auto rows = connection.Query(QStringLiteral("select KOD, NAZWA, ADRES, POBIERANY from KSEF_SYSTEM_UPO order by KOD"));
    for (; rows && !rows->AtEnd(); rows->Next())
        systems.append({rows->Value(0).toInt(), rows->Value(1).toString(), rows->Value(2).toString().trimmed(),
                        rows->Value(3).toInt() != 0});
    TWalidator::KSeF::UPO::SetSystems(systems);
}

void TKSeFEdycja::Init()
{
    // The receipt systems as the office configured them, read again for every entry so a change
    // counts at once.
    if (DataM && DataM->EditConnection)
        WczytajSystemyUPO(*DataM->EditConnection);
    // The source choices are made on the first use; later uses only choose again (Clear).
    for (int code = int(m_sources.size()); code < 5; ++code) {
        auto* item = new QRadioButton(KSeFZrodloDanychNazwa(code), ZrodloDanychRadioGroup);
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
    SetTryb(KSeFTrybZKodu(RowText(row, "KSeF_Tryb")));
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
    if (!id.isEmpty() && !TWalidator::KSeF::ID::IsValid(id))
        return false;
    if (!ref.isEmpty() && !TWalidator::KSeF::UPO::Ref::IsValid(ref))
        return false;
    if (!url.isEmpty() && !TWalidator::KSeF::UPO::URL::IsValid(url))
        return false;
    return ref.isEmpty() || url.isEmpty() || ref == TWalidator::KSeF::UPO::URL::GetRef(url);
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
    if (TWalidator::KSeF::UPO::URL::IsValid(GetUPOURL()) && GetUPOReference().isEmpty())
        UPOReferenceEdit->setText(TWalidator::KSeF::UPO::URL::GetRef(GetUPOURL()));
    RefreshControls();
}

void TKSeFEdycja::UPOReferenceEditExit()
{
    if (TWalidator::KSeF::UPO::Ref::IsValid(GetUPOReference()) && GetUPOURL().isEmpty())
        UPOURLEdit->setText(TWalidator::KSeF::UPO::URL::Make(1, GetUPOReference()));
    RefreshControls();
}

void TKSeFEdycja::RefreshControls()
{
    const QString id = GetKSeFID(), ref = GetUPOReference(), url = GetUPOURL();
    const bool idGood = id.isEmpty() || TWalidator::KSeF::ID::IsValid(id);
    const bool refValid = TWalidator::KSeF::UPO::Ref::IsValid(ref), urlValid = TWalidator::KSeF::UPO::URL::IsValid(url);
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
    const bool mismatch = refValid && urlValid && ref != TWalidator::KSeF::UPO::URL::GetRef(url);
    colour(UPOReferenceEdit, (ref.isEmpty() || refValid) && !mismatch);
    colour(UPOURLEdit, (url.isEmpty() || urlValid) && !mismatch);
    UPOURLButton->setEnabled(urlValid);
    StatusTextLabel->setText(KSeFStatusTekst(m_status, m_keyStatus));
    StatusImage->setPixmap(KSeFObrazek(KSeFStatusIkona(m_status, m_keyStatus)));
    TrybTextLabel->setText(KSeFTrybNazwa(m_mode));
    TrybImage->setPixmap(KSeFObrazek(KSeFTrybIkona(m_mode)));
}

namespace {

// Addresses from data go to the desktop's browser only over https (plain http only to this
// computer, where the tests' services run): nothing else, and never a "data:" address, leaves
// the program.
bool openableInBrowser(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return url.scheme() == QStringLiteral("https") ||
           (url.scheme() == QStringLiteral("http") && url.host() == QStringLiteral("127.0.0.1"));
}

QString statusLine(int status) { return QStringLiteral("Usługa zwróciła status HTTP %1.").arg(status); }

// A member of the service's answer read as text: missing gives the empty text, another kind is
// an answer of an unexpected shape.
struct UnexpectedMember
{
};
QString memberText(const QJsonObject& answer, const QString& name)
{
    const QJsonValue value = answer.value(name);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw UnexpectedMember{};
    return value.toString();
}

bool isBase64(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9+/\\s]*={0,2}\\s*$"));
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    if (compact.isEmpty() || compact.size() % 4 != 0 || !form.match(text).hasMatch())
        return false;
    return !QByteArray::fromBase64(compact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).isEmpty();
}

} // namespace

QString TKSeFEdycja::NormalizujOpis(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 32)
            c = u' ';
        if (c == u' ' && (out.isEmpty() || out.back() == u' '))
            continue;
        out += c;
    }
    out = out.trimmed();
    if (out.size() > 500)
        out = out.left(500) + QStringLiteral("...");
    return out;
}

QString TKSeFEdycja::OpisBleduUslugi(const QJsonObject& answer)
{
    QString text = memberText(answer, QStringLiteral("processingDescription"));
    if (text.isEmpty()) {
        text = memberText(answer, QStringLiteral("title"));
        if (const QString details = memberText(answer, QStringLiteral("details")); !details.isEmpty())
            text += u' ' + details;
    }
    return NormalizujOpis(text);
}

int TKSeFEdycja::PobierzUPO(const QString& url, const QString& ref, QString& error, QString& upo)
{
    error.clear();
    upo.clear();
    int result = 2;
    Internet::THttpRequest request(url, Internet::HttpVerbGet);
    request.AcceptStatusRange(300, 505);
    const std::unique_ptr<Internet::THttpResponse> response = request.Send();
    const int status = int(response->GetStatusCode());
    const QByteArray body = response->ReadText();
    const auto logged = [&](const QString& why) {
        THandleException::SaveToEventLog(Exception(why), QStringLiteral("Pobieranie UPO z PonTivo: ") + why +
                                                             QStringLiteral(" Numer referencyjny: ") + ref +
                                                             QStringLiteral(". Status HTTP: %1.").arg(status));
    };
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject()) {
        logged(QStringLiteral("odpowiedź nie jest poprawnym dokumentem JSON."));
    } else {
        try {
            upo = memberText(document.object(), QStringLiteral("upo"));
            if (!upo.isEmpty() && !isBase64(upo))
                upo.clear();
            if (!upo.isEmpty())
                result = 0;
            else if (error = OpisBleduUslugi(document.object()); !error.isEmpty())
                result = 1;
        } catch (const UnexpectedMember&) {
            upo.clear();
            error.clear();
            result = 2;
            logged(QStringLiteral("pole odpowiedzi ma nieoczekiwany rodzaj."));
        }
    }
    if (result == 2 && error.isEmpty())
        error = statusLine(status);
    return result;
}

// The official receipt of the invoice: fetched and shown by the program when its system hands
// receipts out, otherwise opened at its address in the browser.
void TKSeFEdycja::UPOURLButtonClick()
{
    const QString url = GetUPOURL();
    if (url.isEmpty())
        return;
    QString ref = GetUPOReference();
    if (ref.isEmpty())
        ref = TWalidator::KSeF::UPO::URL::GetRef(url);
    THandleException::SaveToEventLog(QStringLiteral("Otwieranie UPO o numerze referencyjnym ") + ref +
                                     QStringLiteral("..."));
    const int system = TWalidator::KSeF::UPO::URL::GetSystem(url);
    bool downloadable = false;
    for (const auto& known : TWalidator::KSeF::UPO::Systems())
        downloadable = downloadable || (known.Code == system && system != 0 && known.Downloadable);
    if (downloadable) {
        QString error, upo;
        int result = 2;
        try {
            TWaitCursor wait;
            result = PobierzUPO(url, ref, error, upo);
        } catch (const EAbort&) {
            throw;
        } catch (const Internet::HttpRequestException& e) {
            error = statusLine(e.StatusCode);
            if (!e.StatusText.isEmpty())
                error += u' ' + e.StatusText;
        } catch (const Exception& e) {
            error = e.Message;
        }
        if (result == 0) {
            ShowReceipt(QByteArray::fromBase64(upo.toLatin1()));
            THandleException::SaveToEventLog(QStringLiteral("UPO pokazane w oknie dokumentu."));
            return;
        }
        QString message = QStringLiteral("Nie udało się pobrać UPO spod wskazanego adresu.");
        if (!error.isEmpty())
            message += u'\n' + error;
        if (result == 1) {
            MsgBoxAlert(message);
            THandleException::SaveToEventLog(QStringLiteral("Usługa nie wydała UPO: %1 Adres nie był otwierany w przeglądarce.")
                                                 .arg(error));
            return;
        }
        MsgBoxAlert(message + QStringLiteral("\nAdres zostanie otwarty w przeglądarce."));
    }
    const QUrl address(url);
    if (!openableInBrowser(address))
        throw Exception(QStringLiteral("Adres UPO nie jest adresem https i nie zostanie otwarty w przeglądarce:\n") + url);
    if (!OpenWebPage(address))
        throw Exception(QStringLiteral("Nie udało się otworzyć adresu UPO w przeglądarce:\n") + url);
    THandleException::SaveToEventLog(QStringLiteral("Adres UPO otwarty w przeglądarce."));
}

void TKSeFEdycja::ShowReceipt(const QByteArray& xml)
{
    TFXMLViewer viewer(window());
    viewer.setWindowTitle(QStringLiteral("UPO"));
    viewer.CppWebBrowser1->Show(xml);
    UiService::Current().RunModal(viewer);
}

} // namespace dormo::vatentry

#include "moc_KSeFEdycja.cpp"
