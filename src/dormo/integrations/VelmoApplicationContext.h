#pragma once
// The state of the running program as one XML document handed to every companion library: the
// product, the database connection (never its password), the current company and user, the open
// accounting month, and the typed additional parameters of one call. The element names, their
// order and the value formats are what the libraries read, so they are fixed.

#include <memory>

#include <QDate>
#include <QDomDocument>
#include <QStringList>
#include <QVariant>

enum class TApplicationContextOption
{
    acoAccountingPeriod = 1,
    acoConnectionSecurity = 2,
};
using TApplicationContextOptions = int; // an OR of TApplicationContextOption values

enum class TAdditionalParameterName
{
    Id_FX_Sprawa,
    Id_Buf_Zalacznik,
    Id_Dokumentu_Podstawowego,
    Id_Udzialowca,
    Rok,
    Miesiac,
    Raport,
};

class TVelmoApplicationContext
{
public:
    // The Parameters section: every operation writes straight into the owner's document.
    class TParameters
    {
    public:
        explicit TParameters(TVelmoApplicationContext* owner) : m_owner(owner) {}

        void Wypelnij();
        void SetCompanyId(int value);
        void SetUserId(int value);
        void SetBufferId(int value);
        void SetPontivo(int value);
        void SetKseF(int value);
        void SetFiscalYear(int value);
        void SetAccountingPeriod(int value);
        void SetAccountingDate(const QDate& date);
        void SetEncrypt(bool value);
        void SetTrustCert(bool value);

        // Appends one Parameter under AdditionalParameters. A value that does not convert to the
        // name's type raises "Błąd konwersji typów! " and the cause; the Parameter stays with an
        // empty Value until the next UsunParametryDodatkowe.
        void DodajParametrDodatkowy(TAdditionalParameterName name, const QVariant& value);
        void DodajParametryDodatkowe(TAdditionalParameterName name, const QStringList& values);
        void UsunParametryDodatkowe();

    private:
        void setText(const QString& element, const QString& text);
        TVelmoApplicationContext* m_owner;
    };

    explicit TVelmoApplicationContext(TApplicationContextOptions options);
    ~TVelmoApplicationContext();

    bool Has(TApplicationContextOption option) const { return (m_options & int(option)) != 0; }
    // Rebuilds the whole document from the current state; what callers set is gone.
    void Odswiez();
    TParameters* GetParameters();
    // The document with its declaration in Windows-1250; a character that code page lacks is
    // written as a character reference, so no name is changed on the way.
    QByteArray GetXML() const;

    // Value type codes and their names ("Int32", "String", ... "Unknown").
    static int TypeCodeOf(TAdditionalParameterName name);
    static QString TypeName(int code);
    static QString NameText(TAdditionalParameterName name);
    // The value's text for a type code (decimal point ".", dates "yyyy-MM-ddThh:mm:ss").
    static QString ParameterValueText(int typeCode, const QVariant& value);
    // Text in Windows-1250 with character references for what it cannot hold.
    static QByteArray ToWindows1250(const QString& text);

    // The get-or-add child element of a parent (the root when parent is null).
    QDomElement GetOrAddChild(const QDomElement& parent, const QString& name);
    // Replaces the text of the get-or-add child.
    void SetChildText(const QDomElement& parent, const QString& name, const QString& text);
    QDomElement Root();
    QDomDocument& Document() { return m_document; }

private:
    TApplicationContextOptions m_options;
    QDomDocument m_document;
    std::unique_ptr<TParameters> m_parameters;
};
