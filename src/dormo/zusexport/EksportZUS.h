#pragma once
// The export to the payer program of ZUS. The program option "EksportZUS" names which of the
// program's own exporters writes the files (default "KEDU", the XML the payer program imports);
// nothing is loaded from a file, so no option can make the program run code from elsewhere.
// The caller makes a TEksportZUS with its window as owner, runs one export and frees it.

#include <functional>

#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;
class TADOConnection;

// What a built-in exporter offers: the registrations of a company between two dates as the
// content of the file to save; empty when there is nothing to save.
struct TEksporterZUS
{
    std::function<QByteArray(QWidget* owner, TADOConnection& connection, int idFirmy, const QDate& od,
                             const QDate& doDnia)>
        ZgloszenieZUS;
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

    // The filter of the save dialog and the default name of a registrations file on the day.
    static QString Filtr();
    static QString NazwaPlikuZgloszen(const QDate& today);

private:
    QWidget* m_owner;
    const TEksporterZUS* m_exporter = nullptr;
};
