#pragma once
// The link to the JPK program, which prepares, verifies and sends the JPK files of a company from
// its own databases. The program is a configured program of this workstation (login.ini, section
// "Velmo JPK": Program, the path; Bazy, the JPK databases it knows, separated by ";"). It is
// started with one argument: the path of a private parameters file (owner-only) that holds the
// parameters XML, so nothing about the connection shows on any process's command line. With the
// option "--importuj-i-wyslij" before the path, the program imports the period's data and sends
// the file; its exit code is the result: 0 done, KodPrzerwania the user broke its wizard off,
// anything else an error code.

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/vcl/DateTime.h"

class TVelmoJPK
{
public:
    // The exit code that stands for "the user broke the wizard off" (-100 as an exit status byte).
    static constexpr int KodPrzerwania = 156;
    static constexpr const char* OpcjaImportuIWysylki = "--importuj-i-wyslij";
    static constexpr const char* WersjaBazy = "9.20.0";
    static constexpr int KodProgramu = 2;

    TVelmoJPK() = default;
    ~TVelmoJPK() = default;
    TVelmoJPK(const TVelmoJPK&) = delete;
    TVelmoJPK& operator=(const TVelmoJPK&) = delete;

    // The program's folder in the maker's common folder, "Velmo JPK".
    static QString FolderProgramu();
    // The configured program; without a setting, "dravik" in the program's folder.
    static QString SciezkaProgramu();
    // The JPK databases this workstation knows, in the order the setting names them.
    static QStringList GetDBaseJPKList();

    bool CzyZainstalowany() const;
    // Raises "Brak uprawnień do uruchomienia aplikacji Velmo JPK!" unless the user may use it.
    void SprawdzUprawnienia() const;
    QString ParametryXML(TDateTime dataOd, TDateTime dataDo) const;

    // Starts the program for the period and returns at once.
    void Uruchom(TDateTime dataOd, TDateTime dataDo);
    // Has the program import and send the period's data, waits for it and judges its result;
    // after success offers to start the program for the same period.
    void ImportujIWyslij(TDateTime dataOd, TDateTime dataDo);
    void UruchomDlaBiezacegoOkresu();
    void ImportujIWyslijBiezacyOkres();

    // Removes the parameters files of earlier plain starts (the program has read them by now).
    static void UsunPlikiParametrow();

    // How a plain start runs the program: detached by default. Returns an empty text, or why the
    // program could not be started. Tests put a starter that waits for the program to end.
    using Starter = std::function<QString(const QString& program, const QStringList& arguments)>;
    static Starter SetStarter(Starter next);

private:
    // Writes the XML into a new owner-only file in the user's temporary folder; its path.
    static QString zapiszPlikParametrow(const QString& xml);
    void sprawdzInstalacje() const;
};

// Registers the main window's "Velmo JPK" and "Wyślij plik JPK", the declaration register's bridge
// (the start for the current period and the import and send of a declaration's period), the editor
// of the company's JPK databases and the VAT-7 question on imported JPK files.
void RegisterJpkBridge();
