#pragma once
// The bank accounts of the record an owner form edits (a company, a contractor …): the list,
// add, edit and delete through the account form, and the default account, which the owner form
// stores in its own row when it saves. The frame works on the owner form's command, inside the
// transaction in which the owner form holds its row.

#include <QString>

#include "dormo/bankaccounts/IDPodmiotu.h"
#include "dormo/framework/FrBrowser.h"

class QPushButton;
class TADOCommand;
class TADOConnection;

class TRachunekFr : public TFrBrowser
{
    Q_OBJECT
public:
    explicit TRachunekFr(QWidget* owner = nullptr);

    QPushButton* DomyslneButton; // "Ustaw jako domyślne"

    int IDRachunkuDomyslnego = 0;
    QString NazwaPodmiotu;
    TIDPodmiotu IDPodmiotu;
    int KolumnaStatusu = -1;

    // Binds the frame to the owner: the account kind, the owner's id, its default account, the
    // owner form's command, its NIP and its name.
    void Init(int kind, int ownerId, int defaultId, TADOCommand* command, const QString& nip, const QString& name);
    int OwnerId() const { return m_ownerId; }
    // The digits of the selected row's number when they are a valid account number, else empty.
    QString WybranyNRB() const;
    // The owner form's connection, else the data module's browse connection.
    TADOConnection* Polaczenie() const;
    void UstawPrzyciski();

    void InsertButtonClick();
    void UpdateButtonClick();
    void DeleteButtonClick();
    void DomyslneButtonClick();

    void DBGridHaveRows() override;
    void DBGridDontHaveRows() override;

private:
    void dodajParametry();

    int m_ownerId = 0;
    bool m_hasRows = true;
};
