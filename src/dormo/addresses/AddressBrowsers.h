#pragma once
// The lists of the address forms: offices (kind 5, with the filter tree; also the chooser of one
// type of office, without it),
// countries (kind 39) and the addresses a documentation place may copy (kind 86: the accounting
// office's addresses or a company's seat rows).

#include <QString>

#include "dormo/framework/Browser.h"
#include "dormo/framework/BrowserTree.h"

class TFUrzad_SkarbowyB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFUrzad_SkarbowyB(QWidget* owner = nullptr);

    static constexpr int OfficesKind = 5;
    // The type the list is restricted to ("US", "ZUS", "GUS"; empty: all three).
    QString CoWybrac;
    // The caption of the list restricted to a type; empty for an unknown type.
    static QString CaptionOf(const QString& type);

    void SetCaption(const QString& caption) override;

public Q_SLOTS:
    void BInsertClickUrzedy();
};

class TFKrajB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFKrajB(QWidget* owner = nullptr);
    static constexpr int CountriesKind = 39;
    // Opened with "Kontekst" = "Obywatelstwo": a chooser of several countries, marked with the
    // space bar, whose caption says so.
    bool Obywatelstwo = false;

    void SetCaption(const QString& caption) override;
};

class TFAdresyBiuraB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFAdresyBiuraB(QWidget* owner = nullptr);
    static constexpr int OfficeAddressesKind = 86;
    // 1 the office's addresses, -1 the seat rows of a company (named parameter "IDFirmy", else
    // the current company).
    int RodzajAdresu = 0;

    // Reads on the chooser's command when one is given: the seats its transaction wrote are
    // offered before it commits.
    QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                         bool inTransaction) override;
};

// Registers the three lists.
void RegisterAddressBrowsers();
