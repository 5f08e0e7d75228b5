#include "dormo/integrations/VelmoCommon.h"

#include "dormo/core/FieldLookups.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "dormo/integrations/VelmoPontivo.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/companion/CompanionApi.h"
#include "platform/db/Field.h"

namespace {

const char* const kOpenPreview = "OpenPreviewAttachment";
// The code by which the shared tables know this program.
constexpr int kProgramCode = 2;

// The buffered document the entry became: its graphic attachment first, then the smallest format.
const QString kBufferAttachment = QStringLiteral(
    "select z.ID_BUF_ZALACZNIK from BUF_DOKUMENT d "
    "inner join BUF_FK_DOKUMENT dfk on d.ID_BUF_DOKUMENT = dfk.ID_BUF_DOKUMENT "
    "inner join BUF_ZALACZNIK z on d.ID_BUF_DOKUMENT = z.ID_BUF_DOKUMENT "
    "where d.PRG_KOD = :program and dfk.ID_DOKUMENTU_FK = :entry "
    "order by z.OBRAZ_GRAFICZNY desc, coalesce(z.FORMAT_DANYCH, '')");
// The e-documents attached to the entry: an invoice's image (a scan or a PDF) before other files.
const QString kEDocument = QStringLiteral(
    "select d.ID from KP_EDOKUMENT_OBIEKT o inner join KP_EDOKUMENT d on d.ID = o.ID_DOKUMENTU "
    "where o.TABELA = 'KP_ZAPIS' and o.ID_REKORDU = :entry "
    "order by case when lower(d.NAZWA) like '%.pdf' or lower(d.NAZWA) like '%.png' or lower(d.NAZWA) like '%.jpg' "
    "or lower(d.NAZWA) like '%.jpeg' or lower(d.NAZWA) like '%.tif' or lower(d.NAZWA) like '%.tiff' then 0 else 1 end, "
    "d.ID");

int firstId(const QString& sql, const QVariantMap& values)
{
    const std::unique_ptr<Tex> rows = OpenBoundQuery(sql, values);
    if (!rows || rows->Eof())
        return 0;
    TField* field = rows->Field(0);
    return field->IsNull() ? 0 : field->AsInteger();
}

void logLine(const QString& text)
{
    THandleException::SaveToEventLog(QStringLiteral("VelmoVelmoCommon:") + text);
}

} // namespace

TVelmoCommon::TVelmoCommon(quintptr owner)
    : m_owner(owner),
      m_library(TCompanionLibrary::CommonFolder() + QStringLiteral("/Common"),
                QStringLiteral("Qnt.Velmo.Common.ExportedAPI"), QStringLiteral("VelmoCommon"),
                QStringLiteral("Ładowanie biblioteki ")),
      m_context(int(TApplicationContextOption::acoAccountingPeriod))
{
}

TVelmoCommon::~TVelmoCommon()
{
    m_library.CloseBeforeRelease([this] { CloseAllWindows(); });
}

TVelmoCommon::TAttachment TVelmoCommon::FindAttachment(int entryId)
{
    TAttachment found;
    found.BufferAttachmentId =
        firstId(kBufferAttachment, {{QStringLiteral("program"), kProgramCode}, {QStringLiteral("entry"), entryId}});
    if (found.BufferAttachmentId == 0)
        found.EDocumentId = firstId(kEDocument, {{QStringLiteral("entry"), entryId}});
    return found;
}

void TVelmoCommon::PokazZalacznikDokumentu(int entryId)
{
    TWaitCursor wait;
    if (!Ctx || Ctx->GetState() != TContext::Company || !TVelmoPontivo::CzyUslugaWlaczona())
        return;
    logLine(QStringLiteral("Otwieranie podglądu załącznika dla dokumentu ID(%1)").arg(entryId));
    const TAttachment attachment = FindAttachment(entryId);
    if (attachment.BufferAttachmentId == 0 && attachment.EDocumentId == 0)
        logLine(QStringLiteral("Dla dokumentu ID(%1) brakuje załącznika w buforze i e-Dokumentach").arg(entryId));
    m_library.ZaladujBiblioteke();
    const auto open = m_library.Entry<TCompanionWindowEntry>(kOpenPreview);
    logLine(QStringLiteral("Uruchamianie podglądu załącznika ID w buforze (%1) w e-Dokumentach (%2) dla dokumentu ID(%3)")
                .arg(attachment.BufferAttachmentId)
                .arg(attachment.EDocumentId)
                .arg(entryId));
    TVelmoApplicationContext::TParameters* parameters = m_context.GetParameters();
    parameters->UsunParametryDodatkowe();
    parameters->DodajParametrDodatkowy(TAdditionalParameterName::Id_Buf_Zalacznik, attachment.BufferAttachmentId);
    parameters->DodajParametrDodatkowy(TAdditionalParameterName::Id_Dokumentu_Podstawowego, attachment.EDocumentId);
    const QByteArray context = m_context.GetXML();
    open(m_owner, context.constData());
    parameters->UsunParametryDodatkowe();
}

void TVelmoCommon::CloseAllWindows()
{
    if (!m_library.IsBound(kOpenPreview))
        return;
    m_library.Entry<TCompanionCloseEntry>("CloseAllWindows")();
}
