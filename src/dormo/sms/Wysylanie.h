#pragma once
// The channels a notice goes out by (SMS, e-mail) as the notices window asks them: may the channel
// be used now, how does the user make it usable, what is the state of its account; and the two
// collections in which notices gather their messages, one per recipient and source record.

#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

class TWysylanie
{
public:
    explicit TWysylanie(unsigned char statusyDoreczenia) : StatusyDoreczenia(statusyDoreczenia) {}
    virtual ~TWysylanie() = default;
    TWysylanie(const TWysylanie&) = delete;
    TWysylanie& operator=(const TWysylanie&) = delete;

    // 1 when delivery statuses of sent messages can be fetched (SMS), 0 when not (e-mail).
    const unsigned char StatusyDoreczenia;

    virtual bool CzyDostepna() = 0;
    // What the user does to make the channel usable.
    virtual void Opis(QString& tekst, QString& tytul) = 0;
    // A line about the channel's account; blad when getting it failed.
    virtual void StanKonta(QString& tekst, bool& blad) = 0;
};

class TSMSMessage
{
public:
    int ID_Udzialowca = 0;
    QString Tresc;
    QString Zrodlo_Tabela;
    int Zrodlo_ID = 0;
    QVariant Kwota;

    // "[7] text".
    QString DisplayName() const;
};

class TSMSMessages
{
public:
    // The longest text Add makes by joining texts.
    static constexpr int MaksymalnaDlugosc = 1120;

    // Appends the text to the first item of the same recipient and source record that still has
    // room for it, else starts a new item; the item then carries the given source and amount.
    TSMSMessage* Add(int ID_Udzialowca, const QString& Tresc, const QString& Zrodlo_Tabela, int Zrodlo_ID,
                     const QVariant& Kwota);
    TSMSMessage* Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<TSMSMessage>> m_items;
};

class TMailMessage
{
public:
    TMailMessage() = default;
    // Deletes the attachment file when it lies in the program's private temporary folder.
    ~TMailMessage();
    TMailMessage(const TMailMessage&) = delete;
    TMailMessage& operator=(const TMailMessage&) = delete;

    int ID_Udzialowca = 0;
    QString eMail;
    QString Temat;
    QString Tresc;
    QString Zrodlo_Tabela;
    int Zrodlo_ID = 0;
    QVariant Kwota;
    QString Zalacznik;
    // The attachment as the mail carries it: its file's name and the contents printed for it.
    QString NazwaZalacznika;
    QByteArray ZawartoscZalacznika;

    // "[7] subject: text".
    QString DisplayName() const;
    // Deletes the attachment file when it lies in the folder given (the canonical path of the
    // program's private temporary folder) and forgets it.
    void UsunZalacznik(const QString& folder);
};

class TMailMessages
{
public:
    TMailMessages() = default;
    // Deletes the attachment files, the private folder looked up once for all of them.
    ~TMailMessages();
    TMailMessages(const TMailMessages&) = delete;
    TMailMessages& operator=(const TMailMessages&) = delete;
    // Always a new item: e-mails are never merged.
    TMailMessage* Add(int ID_Udzialowca, const QString& eMail, const QString& Temat, const QString& Tresc,
                      const QString& Zrodlo_Tabela, int Zrodlo_ID, const QVariant& Kwota,
                      const QString& Zalacznik);
    TMailMessage* Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<TMailMessage>> m_items;
};

// The program's private temporary folder, where notices put the files they attach.
QString FolderZalacznikowPowiadomien();
// Its canonical path, for UsunZalacznik; empty (the cause logged) when it cannot be had.
QString KanonicznyFolderZalacznikowPowiadomien();
