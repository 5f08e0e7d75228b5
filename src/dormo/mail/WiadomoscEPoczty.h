#pragma once
// The module's send window: a message prefilled from its stored parameters, which the user
// completes and sends ("Wyślij" takes it into the outbox) or drops ("Anuluj").

#include <QDialog>

#include "dormo/mail/MailModule.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFWiadomoscEPoczty : public QDialog
{
    Q_OBJECT
public:
    TFWiadomoscEPoczty(int rodzajKonta, int idUzytkownika, const dormo::mail::TParametryWiadomosci& parametry,
                       QWidget* owner);

    // The outbox id of the message sent; 0 while nothing was sent.
    int IdWiadomosci = 0;

    QComboBox* CBKonto;
    QLineEdit* EDo;
    QLineEdit* EDW;
    QLineEdit* EUDW;
    QLineEdit* ETemat;
    QPlainTextEdit* MTresc;
    QListWidget* LZalaczniki;
    QPushButton* BDodajZalacznik;
    QPushButton* BUsunZalacznik;
    QPushButton* BWyslij;
    QPushButton* BAnuluj;

private:
    void BWyslijClick();
    void BDodajZalacznikClick();

    int m_idUzytkownika;
};
