#pragma once
// The editor of a contractor's contact person (kind 78): names, position, telephones, e-mail,
// remarks, the GDPR date and anonymisation. The first contact added to a contractor becomes its
// default contact.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TfrRODO_Zgody;

class TFKontakt : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFKontakt(QWidget* owner = nullptr);

    static const char* const InsertSql;
    static const char* const UpdateSql;

    QTabWidget* pcKontakty;
    QLineEdit* ENazwisko;
    QLineEdit* EImie;
    QLineEdit* ETytul;
    QLineEdit* EStanowisko;
    QLineEdit* ETelefon;
    QLineEdit* ETelKom;
    QLineEdit* EFax;
    QLineEdit* EEmail;
    QToolButton* BEmail;
    QPlainTextEdit* EUwagi;
    TfrRODO_Zgody* frRODO_ZgodyKontaktu;
    QDateEdit* dtRODOData;
    QCheckBox* cbRODOZanonimizowany;
    QPushButton* btDodajZgode;

    int IDKontrahenta = 0;

public Q_SLOTS:
    void BEmailClick();
    void frRODO_ZgodyKontaktubtDodajZgodeClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
};
