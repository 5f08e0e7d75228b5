#pragma once
// The program's folders. Every getter returns an absolute path with "/" separators and no
// trailing "/", so callers append "/" and a name; the folders the user writes to are created
// when missing.

#include <QString>

class TFolders
{
public:
    // The program folder (templates "Szablony/", reports "Raporty/"): $DORMO_DATA_DIR when set,
    // else share/velmo-dormo beside the installed program, else the source tree's data/.
    QString GetAplikacji() const;
    // The signed-in user's configuration folder; before sign-in the program's configuration folder.
    QString GetKonfiguracjiInstancjiUzytkownika() const;
    // A temporary folder of the operating-system user only (the system's temporary folder is
    // shared): files with predictable names go there.
    QString GetTymczasowyUzytkownika() const;
    // The shared data folder of the maker's programs.
    QString GetWspolnyProdcenta() const;
    QString GetDokumentowUzytkownika() const;

    // Set after sign-in; empty again after sign-out.
    void SetUserName(const QString& name) { m_userName = name; }
    QString UserName() const { return m_userName; }

private:
    QString m_userName;
};
