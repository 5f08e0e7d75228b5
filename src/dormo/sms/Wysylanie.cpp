#include "dormo/sms/Wysylanie.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/vcl/Exception.h"

QString TSMSMessage::DisplayName() const
{
    return u'[' + QString::number(ID_Udzialowca) + QStringLiteral("] ") + Tresc;
}

TSMSMessage* TSMSMessages::Add(int ID_Udzialowca, const QString& Tresc, const QString& Zrodlo_Tabela,
                               int Zrodlo_ID, const QVariant& Kwota)
{
    TSMSMessage* item = nullptr;
    for (const auto& candidate : m_items) {
        if (candidate->ID_Udzialowca == ID_Udzialowca && candidate->Zrodlo_Tabela == Zrodlo_Tabela &&
            candidate->Zrodlo_ID == Zrodlo_ID &&
            candidate->Tresc.size() + Tresc.size() <= MaksymalnaDlugosc) {
            item = candidate.get();
            break;
        }
    }
    if (item) {
        item->Tresc += Tresc;
    } else {
        m_items.push_back(std::make_unique<TSMSMessage>());
        item = m_items.back().get();
        item->ID_Udzialowca = ID_Udzialowca;
        item->Tresc = Tresc;
    }
    item->Zrodlo_Tabela = Zrodlo_Tabela;
    item->Zrodlo_ID = Zrodlo_ID;
    item->Kwota = Kwota;
    return item;
}

QString FolderZalacznikowPowiadomien()
{
    return Ctx ? Ctx->Folders().GetTymczasowyUzytkownika() : TFolders().GetTymczasowyUzytkownika();
}

QString KanonicznyFolderZalacznikowPowiadomien()
{
    try {
        return QDir(FolderZalacznikowPowiadomien()).canonicalPath();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(QStringLiteral("Załączniki powiadomień nie zostały usunięte: ") + e.Message,
                                         EVENTLOG_WARNING_TYPE);
        return {};
    }
}

TMailMessage::~TMailMessage()
{
    if (Zalacznik.isEmpty() || !QFileInfo::exists(Zalacznik)) return;
    UsunZalacznik(KanonicznyFolderZalacznikowPowiadomien());
}

void TMailMessage::UsunZalacznik(const QString& folder)
{
    const QString zalacznik = std::exchange(Zalacznik, QString());
    if (zalacznik.isEmpty()) return;
    const QFileInfo file(zalacznik);
    if (!file.exists()) return;
    // Only a file the notices made: never one a path could name elsewhere.
    const QString path = file.canonicalFilePath();
    if (folder.isEmpty() || !path.startsWith(folder + u'/') || !file.isFile()) {
        THandleException::SaveToEventLog(
            QStringLiteral("Załącznik spoza folderu tymczasowego programu nie został usunięty: ") + zalacznik,
            EVENTLOG_WARNING_TYPE);
        return;
    }
    if (!QFile::remove(path))
        THandleException::SaveToEventLog(QStringLiteral("Nie można usunąć pliku tymczasowego ") + path,
                                         EVENTLOG_WARNING_TYPE);
}

TMailMessages::~TMailMessages()
{
    bool zZalacznikami = false;
    for (const auto& item : m_items)
        zZalacznikami = zZalacznikami || !item->Zalacznik.isEmpty();
    if (!zZalacznikami) return;
    const QString folder = KanonicznyFolderZalacznikowPowiadomien();
    for (const auto& item : m_items)
        item->UsunZalacznik(folder);
}

QString TMailMessage::DisplayName() const
{
    return u'[' + QString::number(ID_Udzialowca) + QStringLiteral("] ") + Temat + QStringLiteral(": ") +
           Tresc;
}

TMailMessage* TMailMessages::Add(int ID_Udzialowca, const QString& eMail, const QString& Temat,
                                 const QString& Tresc, const QString& Zrodlo_Tabela, int Zrodlo_ID,
                                 const QVariant& Kwota, const QString& Zalacznik)
{
    m_items.push_back(std::make_unique<TMailMessage>());
    TMailMessage* item = m_items.back().get();
    item->ID_Udzialowca = ID_Udzialowca;
    item->eMail = eMail;
    item->Temat = Temat;
    item->Tresc = Tresc;
    item->Zrodlo_Tabela = Zrodlo_Tabela;
    item->Zrodlo_ID = Zrodlo_ID;
    item->Kwota = Kwota;
    item->Zalacznik = Zalacznik;
    return item;
}
