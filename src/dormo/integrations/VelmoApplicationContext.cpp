#include "dormo/integrations/VelmoApplicationContext.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringEncoder>

#include "dormo/core/Globals.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kRoot = QStringLiteral("ApplicationParameters");
const QString kParameters = QStringLiteral("Parameters");
const QString kAdditional = QStringLiteral("AdditionalParameters");
// The code by which the maker's services know this program.
constexpr int kProductCode = 2;

// The type codes of the values.
constexpr int kEmpty = 0, kObject = 1, kDBNull = 2, kBoolean = 3, kChar = 4, kSByte = 5, kByte = 6, kInt16 = 7,
              kUInt16 = 8, kInt32 = 9, kUInt32 = 10, kInt64 = 11, kUInt64 = 12, kSingle = 13, kDouble = 14,
              kDecimal = 15, kDateTime = 16, kString = 18;

qlonglong toInteger(const QVariant& value)
{
    bool ok = false;
    const qlonglong number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                   : value.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("„%1” nie jest poprawną liczbą całkowitą").arg(value.toString()));
    return number;
}

double toFloat(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("„%1” nie jest poprawną liczbą").arg(value.toString()));
    return number;
}

} // namespace

// ---- the document -------------------------------------------------------------------------------

TVelmoApplicationContext::TVelmoApplicationContext(TApplicationContextOptions options) : m_options(options)
{
    Odswiez();
}

TVelmoApplicationContext::~TVelmoApplicationContext() = default;

QDomElement TVelmoApplicationContext::Root()
{
    QDomElement root = m_document.documentElement();
    if (root.isNull()) {
        root = m_document.createElement(kRoot);
        m_document.appendChild(root);
    }
    return root;
}

QDomElement TVelmoApplicationContext::GetOrAddChild(const QDomElement& parent, const QString& name)
{
    QDomElement owner = parent.isNull() ? Root() : parent;
    QDomElement child = owner.firstChildElement(name);
    if (child.isNull()) {
        child = m_document.createElement(name);
        owner.appendChild(child);
    }
    return child;
}

void TVelmoApplicationContext::Odswiez()
{
    // The declaration is written by GetXML: the document itself only holds the elements.
    m_document = QDomDocument();
    SetChildText(QDomElement(), QStringLiteral("ProductCodeId"), QString::number(kProductCode));
    // The program's own connection string carries no password.
    SetChildText(QDomElement(), QStringLiteral("ConnectionString"), TConnectionString::GetConnectionString());
    GetParameters()->Wypelnij();
}

void TVelmoApplicationContext::SetChildText(const QDomElement& parent, const QString& name, const QString& text)
{
    QDomElement element = GetOrAddChild(parent, name);
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    element.appendChild(m_document.createTextNode(text));
}

TVelmoApplicationContext::TParameters* TVelmoApplicationContext::GetParameters()
{
    if (!m_parameters)
        m_parameters = std::make_unique<TParameters>(this);
    return m_parameters.get();
}

QByteArray TVelmoApplicationContext::GetXML() const
{
    return ToWindows1250(QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n") +
                         m_document.toString(1));
}

QByteArray TVelmoApplicationContext::ToWindows1250(const QString& text)
{
    QStringEncoder whole("windows-1250");
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError())
        return bytes;
    // One character at a time: what the code page lacks becomes a character reference.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        QStringEncoder encoder("windows-1250");
        const QByteArray encoded = encoder.encode(one);
        if (encoder.hasError())
            bytes += "&#" + QByteArray::number(one.toUcs4().value(0)) + ';';
        else
            bytes += encoded;
        i += one.size();
    }
    return bytes;
}

// ---- names, types, values -----------------------------------------------------------------------

QString TVelmoApplicationContext::NameText(TAdditionalParameterName name)
{
    switch (name) {
    case TAdditionalParameterName::Id_FX_Sprawa:
        return QStringLiteral("Id_FX_Sprawa");
    case TAdditionalParameterName::Id_Buf_Zalacznik:
        return QStringLiteral("Id_Buf_Zalacznik");
    case TAdditionalParameterName::Id_Dokumentu_Podstawowego:
        return QStringLiteral("Id_Dokumentu_Podstawowego");
    case TAdditionalParameterName::Id_Udzialowca:
        return QStringLiteral("Id_Udzialowca");
    case TAdditionalParameterName::Rok:
        return QStringLiteral("Rok");
    case TAdditionalParameterName::Miesiac:
        return QStringLiteral("Miesiac");
    case TAdditionalParameterName::Raport:
        return QStringLiteral("Raport");
    }
    throw Exception(QStringLiteral("Nieznana nazwa parametru!"));
}

int TVelmoApplicationContext::TypeCodeOf(TAdditionalParameterName name)
{
    NameText(name); // refuses a name outside the seven
    return name == TAdditionalParameterName::Raport ? kString : kInt32;
}

QString TVelmoApplicationContext::TypeName(int code)
{
    static const char* const names[] = {"Empty",  "Object", "DBNull", "Boolean", "Char",   "SByte",  "Byte",
                                        "Int16",  "UInt16", "Int32",  "UInt32",  "Int64",  "UInt64", "Single",
                                        "Double", "Decimal", "DateTime"};
    if (code >= 0 && code <= kDateTime)
        return QString::fromLatin1(names[code]);
    return code == kString ? QStringLiteral("String") : QStringLiteral("Unknown");
}

QString TVelmoApplicationContext::ParameterValueText(int typeCode, const QVariant& value)
{
    try {
        switch (typeCode) {
        case kEmpty:
            return QString();
        case kDBNull:
            return QStringLiteral("NULL");
        case kBoolean:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case kChar:
            return value.toString().left(1);
        case kSByte:
            return QString(QChar(char16_t(toInteger(value))));
        case kByte:
        case kInt16:
        case kUInt16:
        case kInt32:
        case kUInt32:
        case kInt64:
        case kUInt64:
            return QString::number(toInteger(value));
        case kSingle:
        case kDouble:
            return QString::number(toFloat(value), 'g', 15);
        case kDecimal:
            return QString::number(toFloat(value), 'f').remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        case kDateTime: {
            const QDateTime moment = value.toDateTime();
            if (!moment.isValid())
                throw Exception(QStringLiteral("„%1” nie jest poprawną datą").arg(value.toString()));
            return moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
        }
        case kString:
            return value.toString();
        default:
            throw Exception(QStringLiteral("Typ danych nie może być skonwertowany!"));
        }
    } catch (const Exception& e) {
        if (e.Message.isEmpty())
            throw Exception(QStringLiteral("Błąd konwersji typów!"));
        throw Exception(QStringLiteral("Błąd konwersji typów! ") + e.Message);
    }
}

// ---- the Parameters section ---------------------------------------------------------------------

void TVelmoApplicationContext::TParameters::setText(const QString& name, const QString& text)
{
    m_owner->SetChildText(m_owner->GetOrAddChild(QDomElement(), kParameters), name, text);
}

void TVelmoApplicationContext::TParameters::Wypelnij()
{
    SetCompanyId(TAktualnaFirma::ID);
    SetUserId(TAktualnyUzytkownik::ID);
    if (m_owner->Has(TApplicationContextOption::acoConnectionSecurity)) {
        SetEncrypt(TAktualnePolaczenie::Szyfrowane);
        SetTrustCert(TConnectionString::GetTrustServerCertificate());
    }
    if (m_owner->Has(TApplicationContextOption::acoAccountingPeriod)) {
        SetFiscalYear(MiesiacAktualny.Rok);
        SetAccountingPeriod(MiesiacAktualny.Miesiac);
        SetAccountingDate(QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1));
    }
}

void TVelmoApplicationContext::TParameters::SetCompanyId(int value) { setText(QStringLiteral("CompanyId"), QString::number(value)); }
void TVelmoApplicationContext::TParameters::SetUserId(int value) { setText(QStringLiteral("UserId"), QString::number(value)); }
void TVelmoApplicationContext::TParameters::SetBufferId(int value) { setText(QStringLiteral("BufferId"), QString::number(value)); }
void TVelmoApplicationContext::TParameters::SetPontivo(int value) { setText(QStringLiteral("Pontivo"), QString::number(value)); }
void TVelmoApplicationContext::TParameters::SetKseF(int value) { setText(QStringLiteral("KseF"), QString::number(value)); }
void TVelmoApplicationContext::TParameters::SetFiscalYear(int value) { setText(QStringLiteral("FiscalYear"), QString::number(value)); }
void TVelmoApplicationContext::TParameters::SetAccountingPeriod(int value)
{
    setText(QStringLiteral("AccountingPeriod"), QString::number(value));
}
void TVelmoApplicationContext::TParameters::SetAccountingDate(const QDate& date)
{
    setText(QStringLiteral("AccountingDate"), date.toString(QStringLiteral("yyyy-MM-dd")));
}
void TVelmoApplicationContext::TParameters::SetEncrypt(bool value) { setText(QStringLiteral("Encrypt"), value ? QStringLiteral("1") : QStringLiteral("0")); }
void TVelmoApplicationContext::TParameters::SetTrustCert(bool value)
{
    setText(QStringLiteral("TrustCert"), value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TVelmoApplicationContext::TParameters::DodajParametrDodatkowy(TAdditionalParameterName name, const QVariant& value)
{
    const QString nameText = TVelmoApplicationContext::NameText(name);
    const int type = TVelmoApplicationContext::TypeCodeOf(name);
    QDomDocument& document = m_owner->Document();
    QDomElement parameters = m_owner->GetOrAddChild(QDomElement(), kParameters);
    QDomElement additional = m_owner->GetOrAddChild(parameters, kAdditional);
    QDomElement parameter = document.createElement(QStringLiteral("Parameter"));
    additional.appendChild(parameter);
    parameter.setAttribute(QStringLiteral("Type"), TVelmoApplicationContext::TypeName(type));
    QDomElement nameElement = document.createElement(QStringLiteral("Name"));
    nameElement.appendChild(document.createTextNode(nameText));
    parameter.appendChild(nameElement);
    QDomElement valueElement = document.createElement(QStringLiteral("Value"));
    parameter.appendChild(valueElement);
    valueElement.appendChild(document.createTextNode(TVelmoApplicationContext::ParameterValueText(type, value)));
}

void TVelmoApplicationContext::TParameters::DodajParametryDodatkowe(TAdditionalParameterName name, const QStringList& values)
{
    for (const QString& value : values)
        DodajParametrDodatkowy(name, QVariant(value));
}

void TVelmoApplicationContext::TParameters::UsunParametryDodatkowe()
{
    QDomElement parameters = m_owner->GetOrAddChild(QDomElement(), kParameters);
    const QDomElement additional = parameters.firstChildElement(kAdditional);
    if (!additional.isNull())
        parameters.removeChild(additional);
}
