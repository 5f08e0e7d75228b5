#pragma once
// The page "SMS" of the notices window: the month's liabilities as the database lists them, one
// text per ticked row, the texts gathered per partner and source and handed one by one to
// "KP_SMS_ZapiszWyslij", which records and sends each; and the delivery status of a row's last
// message. The sending runs on a worker thread with a connection of its own, so the window keeps
// painting and "Anuluj" on the status bar stops it before the next message.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QDate>
#include <QThread>

#include "database/procedures/Notices.h"
#include "dormo/notices/PowiadomieniaModul.h"

class TSMSMessages;
class TWysylanieSMS;

class TZobowiazaniaViaSMSDane final : public TZobowiazanieDane
{
public:
    QString Telefon;
    QString Kontakt() const override { return Telefon; }
};

// One message as the worker hands it over.
struct TWiadomoscSMS
{
    int ID_Udzialowca = 0;
    QString Tresc;
    QString Zrodlo_Tabela;
    int Zrodlo_ID = 0;
    QVariant Kwota;
};

// Hands the messages to "KP_SMS_ZapiszWyslij" in order on its own connection; stops at the first
// failure, or before the next message once cancelled.
class TWysylkaSMS final : public QThread
{
    Q_OBJECT
public:
    TWysylkaSMS(QString connectionString, std::vector<TWiadomoscSMS> wiadomosci, int idFirmy, QDate okres,
                int idUzytkownika);
    ~TWysylkaSMS() override;

    // Thread-safe.
    void Anuluj() { m_anuluj = true; }
    bool Anulowano() const { return m_anuluj; }
    int Wyslane() const { return m_wyslane; }
    int Liczba() const { return int(m_wiadomosci.size()); }
    // The reason of the failure, empty when none (read after the thread ended).
    QString Blad() const;

Q_SIGNALS:
    // After each message handed over.
    void Wyslano();

protected:
    void run() override;

private:
    const QString m_connectionString;
    const std::vector<TWiadomoscSMS> m_wiadomosci;
    const int m_idFirmy;
    const QDate m_okres;
    const int m_idUzytkownika;
    std::atomic<bool> m_anuluj = false;
    std::atomic<int> m_wyslane = 0;
    mutable std::mutex m_lock;
    QString m_blad;
};

// What both pages share: the load of the month's liabilities into the tree (columns, images, tick
// boxes and amounts, the window's progress advanced after each step), which rows may be sent and
// the colours of the cells.
class TZobowiazaniaModul : public TPowiadomieniaModul
{
public:
    using TPowiadomieniaModul::TPowiadomieniaModul;

    bool Wczytaj() override;
    // An amount or a document, and the page's contact.
    bool MoznaWyslac(const QTreeWidgetItem* node) override;
    void KolorKomorki(const QTreeWidgetItem* node, int column, TStylKomorki& styl) override;
    // The row's image in the first column; the amounts to the right, the date sent centred.
    QVariant StalaKomorki(const QTreeWidgetItem* node, int column, int role) const override;

protected:
    // Whose contacts and sendings the page lists.
    virtual dormo::database::NoticeChannel KanalListy() const = 0;
    // The record of a row of the page, with the contact it shows (none for a company's row).
    virtual std::unique_ptr<TZobowiazanieDane> NowaDane(const QString* kontakt) const = 0;
};

class TZobowiazaniaViaSMS final : public TZobowiazaniaModul
{
public:
    TZobowiazaniaViaSMS(TFPowiadomienia* okno, QTreeWidget* drzewo, TWysylanieSMS* kanal);

    bool SprawdzStatus(QTreeWidgetItem* node) override;
    bool Wyslij() override;

    std::unique_ptr<TSMSMessages> ZbudujWiadomosci();

protected:
    dormo::database::NoticeChannel KanalListy() const override { return dormo::database::NoticeChannel::Sms; }
    std::unique_ptr<TZobowiazanieDane> NowaDane(const QString* kontakt) const override;
};
