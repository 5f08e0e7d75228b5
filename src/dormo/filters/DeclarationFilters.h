#pragma once
// The filter components of the declaration lists (the declaration register, the e-declaration
// register and the details of declarations) and of the JPK readiness list: the e-filing and paper
// statuses, the mode, the target server, the client portal, the state towards the tax office, the
// planned sending day, the signature and the signer, the declaration's date and its type, the
// e-declaration's type and owner, the JPK scheme and the readiness state. Every value a condition
// needs travels bound in its SQLInfo.

#include <QDate>
#include <QString>

#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/GenericFilters.h"

// "Status e-deklaracji" (403): the status tree. Every node hands the walk on to its grandparent,
// so a reply code adds the condition of "Wysłane" and a group under "Wysłane" that of
// "E-deklaracje"; the custom-filter choices are the flat list of statuses.
class TFCDEDeklaracja : public TFCEntryValues
{
public:
    explicit TFCDEDeklaracja(TFilterHost* browser);
    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    // The condition of a status value; empty for a value without one.
    static QString Condition(int value);
};

// "Status deklaracji tradycyjnej" (713).
class TFCDTDeklaracja : public TFCEntryValues
{
public:
    explicit TFCDTDeklaracja(TFilterHost* browser);
};

// "Tryb deklaracji" (712): paper (status 0 included) or electronic.
class TFTrybDeklaracji : public TFCEntryValues
{
public:
    explicit TFTrybDeklaracji(TFilterHost* browser);
};

// "Serwer docelowy e-deklaracji" (408).
class TFCDEDSerwerDocelowy : public TFCEntryValues
{
public:
    explicit TFCDEDSerwerDocelowy(TFilterHost* browser);
};

// "Udostępnienie w Portalu Klienta" (714).
class TFGotoweNaPortalKlienta : public TFCEntryValues
{
public:
    explicit TFGotoweNaPortalKlienta(TFilterHost* browser);
};

// "Stan deklaracji" (402): the declaration to be filed or the others.
class TFCStanWzgledemUS : public TFCEntryValues
{
public:
    explicit TFCStanWzgledemUS(TFilterHost* browser);
};

// "Gotowe, z terminem wysłania : " (409): declarations ready to sign or signed, by their planned
// sending day against today, taken when the condition is built.
class TFCDTerminEDeklaracji : public TFCEntryValues
{
public:
    explicit TFCDTerminEDeklaracji(TFilterHost* browser);
    // The condition of a value on the given day; empty for a value without one.
    static QString Condition(int value, const QDate& today, SQLInfo& info);
};

// "Rodzaj podpisu" (726).
class TFCRodzajPodpisu : public TFCEntryValues
{
public:
    explicit TFCRodzajPodpisu(TFilterHost* browser);
};

// "Osoba podpisująca" (412): "nie przypisano", then every user who signs a declaration, read at
// every fill.
class TFCPodpisujacy : public TFCEntryValues
{
public:
    explicit TFCPodpisujacy(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
};

// "Data" (108), for custom-filter lines only: the declaration's first month, or, with the option
// FiltrPoDacieDo on when the condition is built, its period's end and the month where the end is
// empty.
class TFCDEDataDeklaracji : public TFCData
{
public:
    explicit TFCDEDataDeklaracji(TFilterHost* browser);
    void BuildConditionFromText(const QString& valueText, const QString& operatorSql, SQLInfo& info) override;
};

// "Typ deklaracji lub dokumentu" (401): the declaration types of the open company or partner in
// the accounting year, by the owning list (the register of employees' declarations, kind 99, and
// the register itself against the details of declarations). The tree and the custom-filter list
// follow rules of their own.
class TFCDETypDeklaracji : public TFCEntryValues
{
public:
    explicit TFCDETypDeklaracji(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// "Typ e-deklaracji" (404): the types of the e-declarations.
class TFCDETypEDeklaracji : public TFCEntryValues
{
public:
    explicit TFCDETypEDeklaracji(TFilterHost* browser);
};

// "Udziałowcy/firmy" (405): the e-declarations of partners or of companies.
class TFCDUdzialowiecFirma : public TFCEntryValues
{
public:
    explicit TFCDUdzialowiecFirma(TFilterHost* browser);
};

// "Udziałowcy" (406): the e-declarations of one partner; the partners read at every fill.
class TFCDUdzialowcy : public TFCEntryValues
{
public:
    explicit TFCDUdzialowcy(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
};

// "Typ ewidencji" (727) of the declaration registers: the tree holds the register types of the
// open owner's side, the choices every type by its description; both read at every fill.
class TFCTypEwidencji : public TFCEntryValues
{
public:
    explicit TFCTypEwidencji(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// "Typ deklaracji" (722) of the declaration registers: the declaration types fed by the register
// types of the open owner's side in the tree, those fed by any register type among the choices.
class TFCEwidencjaDeklaracji : public TFCEntryValues
{
public:
    explicit TFCEwidencjaDeklaracji(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
    std::vector<std::pair<QString, int>> Choices() override;
};

// "Schemat JPK" (730): the schemes of the accounting year.
class TFCSchematJPK : public TFCEntryValues
{
public:
    explicit TFCSchematJPK(TFilterHost* browser);
    std::vector<TEntryFilterValue> Nodes() override;
};

// "Stan" (723) of the JPK readiness: the value packs the readiness (high four bits) and the JPK
// state (low four bits); a ready record is kept whatever its JPK state.
class TFCStanGotowosciJPK : public TFCEntryValues
{
public:
    explicit TFCStanGotowosciJPK(TFilterHost* browser);
};
