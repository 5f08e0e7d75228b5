#pragma once
// The business events of every company given to the user (kind 134), for the change of the VAT
// rate in many events at once: in place, or in copies that take over the references of
// contractors, booking parameters and import parameters.

#include <QList>
#include <QStringList>

#include "dormo/framework/BrowserTree.h"
#include "dormo/framework/Formatka.h"

class QCheckBox;
class QComboBox;
class TADOConnection;

namespace dormo::events {

// The booking-parameter and import-parameter columns of KP_DANE_FIRMY naming an event.
extern const char* const KolumnyParametrowKsiegowania[7];
extern const char* const KolumnyParametrowImportu[26];

struct ZmianaStawki
{
    QString Stawka;
    bool Kopie = false;
    bool Kontrahenci = false;
    bool ParametryKsiegowania = false;
    bool ParametryImportu = false;
};
// Sets the rate in the events, or copies them with the rate and moves the chosen references to
// the copies; in one transaction, on the connection. A failure raises and changes nothing.
// Returns the ids of the copies (empty without copies).
QList<int> ZmienStawkeWZdarzeniach(TADOConnection& connection, const QList<int>& events,
                                   const ZmianaStawki& change);

} // namespace dormo::events

class TFZdarzenieToolsB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFZdarzenieToolsB(QWidget* owner = nullptr);

    static constexpr int Kind = 134;
    QPushButton* BZmianaStawekVAT;

public Q_SLOTS:
    void BZmianaStawekVATClick();
};

class TFZmianaVAT : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFZmianaVAT(QWidget* owner = nullptr);

    QComboBox* LBStawkiVAT;
    QCheckBox* cbUtworzKopie;
    QCheckBox* cbZmienWKontrahentach;
    QCheckBox* cbZmienParametryKsiegowania;
    QCheckBox* cbZmienParametryImportu;
    QList<int> Events;

    void BOKClick() override;

public Q_SLOTS:
    void cbUtworzKopieClick();
};
