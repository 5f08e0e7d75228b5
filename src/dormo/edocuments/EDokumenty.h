#pragma once
// The documents window of the e-document service: the documents of one record, or of the whole
// company with the records they are attached to. "Otwórz" writes a private copy of the document
// into a folder only the user can read and opens it with the program the desktop associates
// with its kind; the folder goes with the window. "Zapisz jako" writes the document where the
// user chooses, "Dodaj" stores a file chosen by the user, "Usuń" takes the document away.

#include <memory>
#include <optional>

#include <QDialog>
#include <QString>

class QPushButton;
class QTemporaryDir;
class QTreeWidget;

class TFEDokumenty : public QDialog
{
    Q_OBJECT
public:
    // The documents of one record (objectType > 0), or with objectType 0 of the whole company.
    TFEDokumenty(QWidget* owner, int objectType, int recordId, int kind);
    ~TFEDokumenty() override;

    QTreeWidget* Lista;
    QPushButton* BOtworz;
    QPushButton* BZapiszJako;
    QPushButton* BDodaj;
    QPushButton* BUsun;
    QPushButton* BZamknij;

    // Reads the list again (the current row kept where it still is).
    void Odswiez();
    // The folder of the private copies, empty until one was opened.
    QString PrivateFolder() const;

    void BOtworzClick();
    void BZapiszJakoClick();
    void BDodajClick();
    void BUsunClick();

private:
    bool companyView() const { return m_objectType == 0; }
    void run(void (TFEDokumenty::*handler)());
    void updateButtons();
    // The current row's document, its attachment (0: none) and name.
    struct Chosen
    {
        int document;
        int attachment;
        QString name;
    };
    std::optional<Chosen> chosen() const;

    int m_objectType;
    int m_recordId;
    int m_kind;
    std::unique_ptr<QTemporaryDir> m_private;
};
