#pragma once
// The transaction codes of a record: a row showing the record's code text, with the buttons that
// open the chooser, clear the codes and put a KSeF marker in, and the set operations the forms
// use on the text. The frame holds the codes meanwhile; the forms read and write the columns.

#include <QFrame>
#include <QString>

#include "platform/vcl/DateTime.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;

class TFUstalRodzTransHandl : public QFrame
{
    Q_OBJECT
public:
    explicit TFUstalRodzTransHandl(QWidget* owner = nullptr);

    // Stores the text when it differs and shows it with every blank as a comma.
    void SetKody(const QString& kody);
    QString GetKody() const { return Kody; }
    // Removes the codes of usun (their first occurrence, letter case ignored), then puts each
    // code of dodaj that is not yet there in front; the text is written back normalised.
    void ZmienKody(const QString& dodaj, const QString& usun, QChar delimiter = u' ');
    // Removes the first occurrence of each listed code.
    void UsunKody(const QString& kody, QChar delimiter = u' ');
    // The codes of the first text followed by all codes of the second (duplicates kept).
    void PolaczKody(const QString& bazowe, const QString& dalsze, QChar delimiter = u' ');
    // Whether every listed code is among the codes; true for an empty list.
    bool CzyZawieraKody(const QString& kody, QChar delimiter = u' ') const;
    // 0-based position of the code among the codes; -1 when absent.
    int IndeksKodu(const QString& kod, QChar delimiter = u' ') const;
    void UstawTrybKontrahenta(bool tryb) { TrybKontrahenta = tryb; }
    bool CzyTrybKontrahenta() const { return TrybKontrahenta; }
    // Turns the KSeF marker handling on (the marker button shown, the stored marker put in) or
    // off (every marker removed).
    void PokazOznaczeniaKSeF(bool pokaz);
    // Stores the marker (0 none, 1 BFK, 2 DI, 3 OFF) and puts it in when it changed.
    void UstawOznaczenieKSeF(unsigned char oznaczenie);
    // Enables or disables the row without changing the frame's own enabled state.
    void SetEnabled(bool enabled);

    QString Kody;
    unsigned char Kierunek = 0;
    TDateTime Data;
    bool Zweryfikowano = false;
    bool OznaczeniaKSeFWidoczne = true;
    signed char TypVAT = 0;
    // The document kind class the chooser offers codes for (1, 4 or 5); 0: the frame's VAT type.
    int RodzajDokumentu = 0;
    bool TrybKontrahenta = false;
    unsigned char OznaczenieKSeF = 0;
    bool PokazWszystkieKody = false;

    QGroupBox* GrupaRodzTransHandl;
    QLabel* LabelKody;
    QToolButton* btOFF;
    QToolButton* ButtonWybor;
    QToolButton* ButtonUsun;
    QMenu* pmKodyBezNr;
    QAction* N1BK1;
    QAction* N21;
    QAction* N3OFF1;

public Q_SLOTS:
    void ButtonWyborClick();
    void ButtonUsunClick();
    void btOFFClick();
    void N1BK1Click();
    void N21Click();
    void N3OFF1Click();

private:
    void putMarker(unsigned char marker);
};
