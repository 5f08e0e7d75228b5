#pragma once
// The builder of one product of a tax-order case: the case form creates it for the selected
// product row when the user presses one of the product commands, calls one operation and frees
// it. The builder loads the product, its case and the case's company or partner at once, checks
// that the case fits the current context, and by the product kind lets the user choose a file,
// creates or links an e-declaration, produces a report or links a JPK record. Every product file
// ends up as a record of the document store, whose id the product row keeps.
//
// Refusals and failures raise Exception with the message for the user; the builder catches
// nothing. Every statement runs on the case form's command, so on its connection.

#include <memory>

#include <QDate>
#include <QString>
#include <QVariantList>

class QTemporaryDir;
class QWidget;
class TADOCommand;
class TADOConnection;

class TFXProduktBuilder
{
public:
    // The case.
    class TSprawa
    {
    public:
        explicit TSprawa(TFXProduktBuilder& builder) : Builder(builder) {}
        TFXProduktBuilder& Builder;
        int PrgKod = 0;
        int Id = 0;
        quint8 TypSprawy = 255;
        int Rok = 0;
        int Miesiac = 0;
        QDate OkresOd; // null when the case has none
        QDate OkresDo;
        QDate TerminZakonczenia;

        // The accounting month the product belongs to: that of the period start.
        int RokOkresu() const { return OkresOd.year(); }
        int MiesiacOkresu() const { return OkresOd.month(); }
    };

    // The product row and its two links; -1 means no link.
    class TSprawaProdukt
    {
    public:
        TSprawaProdukt(TFXProduktBuilder& builder, int id) : Builder(builder), Id(id) {}
        TFXProduktBuilder& Builder;
        int Id;
        int EDokumentId = -1;
        int EDeklaracjaId = -1;

        // Writes the link (-1 clears it); the value already held writes nothing.
        void UstawDokument(int id);
        void UstawDeklaracje(int id);
    };

    // The product kind.
    class TProdukt
    {
    public:
        explicit TProdukt(TFXProduktBuilder& builder) : Builder(builder) {}
        TFXProduktBuilder& Builder;
        int Id = 0;
        quint8 Typ = 0;           // 1 file, 2 e-declaration, 3 report, 4 JPK
        QString Nazwa;            // upper case
        quint8 FormatDeklaracji = 255; // 1 XML, 2 PDF, 0 not given
        bool WymaganeUPO = false;
    };

    // The company of a company's case.
    class TFirma
    {
    public:
        explicit TFirma(TFXProduktBuilder& builder) : Builder(builder) {}
        TFXProduktBuilder& Builder;
        int Id = 0;
        QString NazwaPelna;
        QString Adres;
        QString NIP;
        int RodzajDzialalnosci = 0; // 1 ledger, 2 rental register, 3 flat-rate register
        bool CzyPITKasowy = false;
    };

    // The partner of a partner's case.
    class TUdzialowiec
    {
    public:
        explicit TUdzialowiec(TFXProduktBuilder& builder) : Builder(builder) {}
        TFXProduktBuilder& Builder;
        int Id = 0;
        QString Nazwa; // surname and first name
    };

    // Loads the product; raises "Nie odnaleziono produktu sprawy ID:%d" when there is no such row.
    TFXProduktBuilder(QWidget* owner, TADOCommand* command, int produktId);
    ~TFXProduktBuilder();
    TFXProduktBuilder(const TFXProduktBuilder&) = delete;
    TFXProduktBuilder& operator=(const TFXProduktBuilder&) = delete;

    // The case form's commands.
    void Przygotuj();
    void PodlaczZeDokumentow();
    void PodlaczPlik();
    void PodlaczDeklaracje();
    void Odlacz();

    // Shared by the kinds.
    void WeryfikujKontekst();
    void UstawKontekst();

    // E-declarations.
    void UtworzDeklaracje();
    void ProcesujDeklaracje();
    void ZapiszDeklaracjeWDokumentach();
    int TypDeklaracji();
    int IdDokumentuDeklaracji();

    // Reports.
    void UtworzRaport();
    // The parameter array of the report renderers: 82 slots, those of the company and the period
    // filled.
    QVariantList ParametryRaportu() const;

    // JPK files.
    void PodlaczJPK();

    TSprawa Sprawa;
    TSprawaProdukt SprawaProdukt;
    TProdukt Produkt;
    TFirma Firma;
    TUdzialowiec Udzialowiec;

private:
    friend class TSprawaProdukt;
    TADOConnection& connection() const;
    // "NAME(id)" as the log lines and messages name the product.
    QString produkt() const;
    // The path of a new product file (no extension) in a private folder of this builder.
    QString plikProduktu();

    QWidget* m_owner;
    TADOCommand* m_command;
    // The private temporary folder (owner only), made on first use, removed with the builder.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// A name that is a valid file name on every system the program runs on: characters that a file
// name cannot hold (path separators, the reserved characters of the common file systems and
// control characters) become the replacement.
QString SanitizeFileName(const QString& name, QChar replacement);

// Installs the builder behind the case form's product commands.
void RegisterTaxOrderProducts();
