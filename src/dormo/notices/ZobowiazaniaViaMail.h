#pragma once
// The page "Mail" of the notices window: the month's liabilities with the clients' e-mail
// addresses, one e-mail per ticked row from the company account, the declaration of a row
// printed to a PDF that travels as the attachment, and the liability each mail announced
// recorded after the outbox took it. E-mail has no delivery statuses.

#include <memory>

#include <QSet>
#include <QString>

#include "dormo/notices/ZobowiazaniaViaSMS.h"

class TMailMessages;
class TWysylanieMail;

class TZobowiazaniaViaMailDane final : public TZobowiazanieDane
{
public:
    QString eMail;
    QString Kontakt() const override { return eMail; }
};

class TZobowiazaniaViaMail final : public TZobowiazaniaModul
{
public:
    TZobowiazaniaViaMail(TFPowiadomienia* okno, QTreeWidget* drzewo, TWysylanieMail* kanal);

    bool SprawdzStatus(QTreeWidgetItem* node) override;
    bool Wyslij() override;

    // The messages of the ticked rows, each declaration printed to its PDF in a folder of the
    // sending's own inside the program's private temporary folder, read into its message and the
    // file deleted at once (the sending's folder goes with any a failure left). A cancel on the status bar
    // leaves an empty collection; a declaration that cannot be printed raises.
    std::unique_ptr<TMailMessages> ZbudujWiadomosci(bool* anulowano = nullptr);

protected:
    dormo::database::NoticeChannel KanalListy() const override { return dormo::database::NoticeChannel::Mail; }
    std::unique_ptr<TZobowiazanieDane> NowaDane(const QString* kontakt) const override;

private:
    TWysylanieMail* m_kanal;
};

// The file name "<name>.pdf", or "<name>(1).pdf", "<name>(2).pdf" … when taken (by a file of the
// folder or among the names given, already used by this sending).
QString NowaNazwaPDF(const QString& folder, const QString& name, const QSet<QString>& uzyte = {});
