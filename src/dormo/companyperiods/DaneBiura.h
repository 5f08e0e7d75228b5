#pragma once
// The accounting office's own data (kind 85, the one row of KP_BIURO) with its addresses over
// time (kind 86, KP_ADRES_BIURA). An office address can be copied into client companies as their
// documentation place (an ADRESY_FIRMY row of kind 'R' that remembers the office address in
// ID_URZEDU_SKARBOWEGO); editing or deleting the office address edits or deletes every copy.
// Everything runs on the form's own connection, inside the transaction of its edit, so a cancel
// undoes the copies with the rest.

#include <QStringList>

#include "dormo/framework/FormatkaEdit.h"

class QLineEdit;
class QPushButton;
class TADOConnection;
class TWFADODataSet;
class TWFDBGrid;

namespace Dormos {
// Inserts into each company a copy of the office address.
void DodajAdresBiuraDoFirm(TADOConnection& connection, int idAdresu, const QStringList& firmy);
// Writes the office address again into every copy of it.
void AktualizujAdresyFirm(TADOConnection& connection, int idAdresu);
// Deletes every copy of the office address.
void UsunAdresyFirm(TADOConnection& connection, int idAdresu);
} // namespace Dormos

class TFDaneBiura : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDaneBiura(QWidget* owner = nullptr);

    static constexpr int OfficeKind = 85;
    static constexpr int OfficeAddressKind = 86;
    static constexpr int CompaniesKind = 3;

    QLineEdit* eNIP;
    QLineEdit* eNazwa;
    QLineEdit* EImie;
    QLineEdit* ENazwisko;
    TWFADODataSet* dsAdresy;
    TWFDBGrid* DBGrid;
    QPushButton* BUInsert;
    QPushButton* BUUpdate;
    QPushButton* BUDel;
    QPushButton* BUstaw;

    static constexpr const char* UpdateSql = "update kp_biuro set\r\nNIP = :NIP,\r\nNazwa = :Nazwa,\r\n"
                                             "NazwiskoWlasciciela = :NazwiskoWlasciciela,\r\n"
                                             "ImieWlasciciela =:ImieWlasciciela\r\nwhere ID = 1";

public Q_SLOTS:
    void BUInsertClick();
    void BUUpdateClick();
    void BUDelClick();
    void BUstawClick();
    void DBGridHaveRows();
    void DBGridDontHaveRows();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void openAddresses();
    // Hands the office over as the owner to the office address form (kind 86); until that form
    // is there the user is told so and false is returned.
    bool addressFormReady();
};
