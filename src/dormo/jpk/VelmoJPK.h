#pragma once
// The link to the JPK program, which prepares, verifies and sends the JPK files of a company from
// its own databases. The program is a configured program of this workstation (login.ini, section
// "Velmo JPK": Program, the path; Bazy, the JPK databases it knows, separated by ";"). It is
// started with one argument: the path of a private parameters file (owner-only) that holds the
// parameters XML, so nothing about the connection shows on any process's command line. With the
// option "--importuj-i-wyslij" before the path, the program imports the period's data and sends
// the file; its exit code is the result: 0 done, KodPrzerwania the user broke its wizard off,
// anything else an error code. Without a configured program this program's own serves: its
// window "JPK" for the period, and its import and send, which builds and checks the period's
// JPK_V7 file itself.

#include <functional>

#include <QDate>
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
    // Results of an import and send: the user broke it off, the declaration part is needed and
    // there is no proper declaration, the file breaks its schema.
    static constexpr int WynikPrzerwania = -100;
    static constexpr int WynikBrakDeklaracji = 1;
    static constexpr int WynikBledySchematu = 2;

    TVelmoJPK() = default;
    ~TVelmoJPK() = default;
    TVelmoJPK(const TVelmoJPK&) = delete;
    TVelmoJPK& operator=(const TVelmoJPK&) = delete;

    // The program's folder in the maker's common folder, "Velmo JPK".
    static QString FolderProgramu();
    // The configured program; empty without a setting: then this program's own JPK window and
    // import-and-send serve (Wbudowany).
    static QString SciezkaProgramu();
    static bool Wbudowany();
    // A setting of the section "Velmo JPK" of login.ini; def when it is empty.
    static QString Ustawienie(const QString& key, const QString& def = {});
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

    // Our own import and send of the period: the file built, checked and sent; its result (0 sent,
    // one of the results above, or the gateway's status code), after telling the user why.
    static int ImportujIWyslijWbudowany(const QDate& dataOd, const QDate& dataDo);

private:
    // Judges an import and send's result: success offers to start the program for the period.
    void ocenWynik(int result, TDateTime dataOd, TDateTime dataDo);
    // Writes the XML into a new owner-only file in the user's temporary folder; its path.
    static QString zapiszPlikParametrow(const QString& xml);
    void sprawdzInstalacje() const;
};

// Registers the main window's "Velmo JPK" and "Wyślij plik JPK", the declaration register's bridge
// (the start for the current period and the import and send of a declaration's period), the editor
// of the company's JPK databases and the VAT-7 question on imported JPK files.
void RegisterJpkBridge();
