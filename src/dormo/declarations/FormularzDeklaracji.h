#pragma once
// The form of a declaration in the forms engine: its modules on the left (a standard header
// first, with the declaration's name, comment, whether it is the proper one and extra texts),
// the chosen module's sections of positions (position, label, editor named after the field)
// in the middle, the messages below. Computed positions are tinted and take no typing while the
// form computes by itself ("Tryb automatyczny"); a value typed over a computed one by hand is
// marked. An edit recomputes what depends on it at once; "Oblicz" computes the whole form
// again, "Sprawdź" checks it. The form answers what the user chose: 6 "Zapisz", 7 "Zapisz jako
// nową", 9 "Zapisz jako nową i drukuj", 10 "Zapisz i drukuj"; anything else saves nothing.

#include <QHash>
#include <QList>
#include <QSet>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPrintPreviewWidget;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace dormo::forms {
class TSilnikFormularzy;
struct FormMessage;
} // namespace dormo::forms

class TFFormularzDeklaracji : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFFormularzDeklaracji(dormo::forms::TSilnikFormularzy& silnik, QWidget* owner = nullptr);

    // The answers besides "Zapisz" (BOK, 6).
    static constexpr int ZapiszJakoNowa = 7;
    static constexpr int ZapiszJakoNowaIDrukuj = 9;
    static constexpr int ZapiszIDrukuj = 10;

    QPushButton* bOblicz;
    QPushButton* bSprawdz;
    QCheckBox* cbTrybAutomatyczny;
    QPushButton* bPodglad;
    QPushButton* bDrukuj;
    QPushButton* bZapiszJakoNowa;
    QPushButton* bZapiszJakoNowaIDrukuj;
    QPushButton* bZapiszIDrukuj;
    QListWidget* lbModuly;
    QStackedWidget* stModuly;
    QTreeWidget* tvKomunikaty;
    QPushButton* bAkcjaKomunikatu;
    // The standard header (module 0 of the engine holds its values).
    QLineEdit* PNazwa;
    QLineEdit* POpis;
    QCheckBox* PWlasciwa;
    QLineEdit* PExtra;

    // The editor of a position of the engine's module (0 the main form), null when none.
    QLineEdit* Pole(int modul, const QString& nazwa) const;
    // Whether the position's value was typed over its computed value by hand.
    bool Nadpisane(int modul, const QString& nazwa) const;

    void bObliczClick();
    void bSprawdzClick();
    void cbTrybAutomatycznyClick();
    void bPodgladClick();
    void bDrukujClick();
    // Goes to the position the message names: its module's page, the editor focused.
    void tvKomunikatyDblClick(QTreeWidgetItem* item);
    void bAkcjaKomunikatuClick();

private:
    void zbudujModul(int modul);
    void zbudujNaglowek();
    void edytowano(int modul, const QString& nazwa, QLineEdit* edytor);
    // Whether the position (a table's row named with its index) holds an amount or another number.
    bool liczbowe(int modul, const QString& nazwa) const;
    void odswiezWartosci();
    void odswiezKomunikaty();
    void ustawTryb();
    bool automatyczny() const;

    dormo::forms::TSilnikFormularzy& m_silnik;
    // Module → position → editor; the computed ones apart.
    QList<QHash<QString, QLineEdit*>> m_pola;
    QList<QList<QLineEdit*>> m_obliczane;
    QSet<QString> m_nadpisane; // "module\nposition"
    bool m_odswiezanie = false;
};

// The preview of a declaration's printout, page after page.
class TFPodgladDeklaracji : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFPodgladDeklaracji(const dormo::forms::TSilnikFormularzy& silnik, QWidget* owner = nullptr);
    QPrintPreviewWidget* pvPodglad;
};

// The engine's window: shows the form modally and answers as above.
int PokazFormularzDeklaracji(dormo::forms::TSilnikFormularzy& silnik);
void PokazPodgladDeklaracji(const dormo::forms::TSilnikFormularzy& silnik);
