#pragma once
// The typical-address look-up shown under an address being typed: the active typical addresses
// whose parts begin with what has been typed so far. One window serves every caller; it never
// takes the focus from the field being typed, and hands the chosen address's id back to the
// caller's function.

#include <functional>

#include <QString>
#include <QWidget>

class QPushButton;
class QTableWidget;

struct TTypedAddress
{
    QString Kraj;
    QString Wojewodztwo;
    QString Powiat;
    QString Gmina;
    QString Miejscowosc;
    QString KodPocztowy;
    QString Poczta;
};

class TFAdresTypowyPopup : public QWidget
{
    Q_OBJECT
public:
    using TFunkcjaWyboru = std::function<void(int id, QObject* context)>;

    explicit TFAdresTypowyPopup(QWidget* owner = nullptr);

    QTableWidget* DBGrid;
    QPushButton* BSelect;
    QPushButton* BClose;

    // Set when the user chose to stop searching; callers do not search while it is set and
    // clear it when their form closes.
    bool BezSzukania = false;
    TFunkcjaWyboru FunkcjaWyboru;
    QObject* KontekstWyboru = nullptr;

    // At most this many matches are shown: the user keeps typing to narrow them.
    static constexpr int MaxRows = 50;

    // Places the window directly under the caller's form (its width, 200 high, 20 below it).
    void PlaceUnder(QWidget* form);
    // Shows the matches of the typed prefixes; with none the window hides, with exactly one the
    // user is asked whether to insert it.
    void Wyszukaj(const TTypedAddress& typed, TFunkcjaWyboru function, QObject* context);
    // The caller's form closes: the window hides, searching is allowed again, and the window no
    // longer hangs on the form.
    void Release(QWidget* form);

    // The statement of a look-up with the values it binds: the typed texts as literal prefixes
    // (matched without regard to case) of the active rows, in the order of the first typed of
    // postcode and city.
    static QString LookupSql(const TTypedAddress& typed, QVariantMap& values);

    void BSelectClick();
    void BCloseClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The one look-up window of the program, made when first needed.
TFAdresTypowyPopup* FAdresTypowyPopup();
