#pragma once
// The export to the payer program of ZUS. The program option "EksportZUS" names which of the
// program's own exporters writes the files (default "KEDU", the XML the payer program imports);
// nothing is loaded from a file, so no option can make the program run code from elsewhere.
// The caller makes a TEksportZUS with its window as owner, runs one export and frees it.

#include <array>
#include <functional>

#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;
class TADOConnection;

using TWartosciZUS = std::array<double, 20>;

// What a built-in exporter offers, each as the content of the file to save (empty when there is
// nothing to save): the registrations of a company between two dates; the settlement of a month
// (first and last day) of a company or a partner (czyFirma false), which also fills elements 3-18
// of the values; the yearly Mały ZUS Plus data of a partner or of a company's partners.
struct TEksporterZUS
{
    std::function<QByteArray(QWidget* owner, TADOConnection& connection, int idFirmy, const QDate& od,
                             const QDate& doDnia)>
        ZgloszenieZUS;
    std::function<QByteArray(QWidget* owner, TADOConnection& connection, int id, bool czyFirma, const QDate& first,
                             const QDate& last, TWartosciZUS& wartosci, int idUzytkownika)>
        RozliczenieZUS;
    std::function<QByteArray(QWidget* owner, TADOConnection& connection, int id, bool czyFirma, const QDate& od,
                             const QDate& doDnia)>
        MalyZUSPlus;
};

// Makes the exporter known under the name the option gives (replacing one of that name).
void RegisterZusExporter(const QString& name, TEksporterZUS exporter);

class TEksportZUS
{
public:
    explicit TEksportZUS(QWidget* owner);

    // The option "EksportZUS"; empty raises "Nie określono nazwy biblioteki eksportowej!".
    QString NazwaBiblioteki() const;
    bool BibliotekaIstnieje() const;
    // Finds the exporter the option names; none raises "Brak biblioteki " and the name.
    void ZaladujBiblioteke();
    void Przygotuj() {}

    // The company's registrations between the dates, saved where the user chooses. False when
    // there was nothing to save (no dialog shown); true otherwise, also when the user cancelled.
    bool EksportujZgloszenie(const QDate& od, const QDate& doDnia);

    // The settlement of the current month of the current company (czyFirma) or partner, saved in
    // his insurance-documents folder as "Rozl_" and the month's first day; the same results.
    bool EksportujRozliczenie(bool czyFirma, TWartosciZUS& wartosci);
    // The yearly Mały ZUS Plus data of the current month's year: of the current partner
    // (czyFirma false) or of all partners of the current company; "MZUSP_" and today's date.
    bool EksportujMalyZUSPlus(bool czyFirma);

    // The filter of the save dialog and the default name of a registrations file on the day.
    static QString Filtr();
    static QString NazwaPlikuZgloszen(const QDate& today);
    // "Rozl_" and the month's first day as the SQL date text (yyyy-MM-dd).
    static QString NazwaPlikuRozliczenia(const QDate& first);

private:
    // The exporter's entry, or the message that this exporter has none.
    template <typename Entry>
    const Entry& entry(const Entry& e, const char* what) const;
    // Saves the text where the user chooses, starting in the folder with the name.
    bool save(const QByteArray& text, const QString& folder, const QString& name);
    QString folderOf(bool czyFirma) const;

    QWidget* m_owner;
    const TEksporterZUS* m_exporter = nullptr;
};
