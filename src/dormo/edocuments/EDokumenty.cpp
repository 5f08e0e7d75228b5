#include "dormo/edocuments/EDokumenty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/vcl/Exception.h"

namespace {

enum Column { ColNazwa, ColRodzaj, ColData, ColRozmiar, ColRekord };

constexpr int kDocumentRole = Qt::UserRole;
constexpr int kAttachmentRole = Qt::UserRole + 1;

QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::Polish).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// What the company view says a document is attached to: the noun of the record's type and its id.
QString recordText(const TEDokumentWiersz& row)
{
    if (row.Tabela.isEmpty())
        return QStringLiteral("firma");
    for (const bInfo& info : BrowserInfos()) {
        if (info.TableName().compare(row.Tabela, Qt::CaseInsensitive) == 0) {
            QChar gender;
            const QString noun = GetObjectNoun(info.ID, u'M', false, gender);
            return noun + u' ' + QString::number(row.IdRekordu);
        }
    }
    return row.Tabela + u' ' + QString::number(row.IdRekordu);
}

// A file name of the document that stays inside the folder it is written to.
QString safeFileName(const QString& name)
{
    QString file = QFileInfo(name).fileName();
    file.replace(u'\\', u'_').replace(u'/', u'_');
    if (file.isEmpty() || file == QStringLiteral(".") || file == QStringLiteral(".."))
        file = QStringLiteral("dokument");
    return file;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Nie udało się zapisać pliku ") + path + QStringLiteral(": ") + file.errorString());
}

} // namespace

TFEDokumenty::TFEDokumenty(QWidget* owner, int objectType, int recordId, int kind)
    : QDialog(owner), m_objectType(objectType), m_recordId(recordId), m_kind(kind)
{
    setObjectName(QStringLiteral("FEDokumenty"));
    setWindowTitle(companyView() ? QStringLiteral("e-Dokumenty firmy ") + TAktualnaFirma::Nazwa
                                 : QStringLiteral("E-dokumenty"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers{QStringLiteral("Nazwa"), QStringLiteral("Rodzaj"), QStringLiteral("Data"),
                        QStringLiteral("Rozmiar")};
    if (companyView())
        headers << QStringLiteral("Powiązanie");
    Lista->setHeaderLabels(headers);
    Lista->header()->setSectionResizeMode(ColNazwa, QHeaderView::Stretch);
    Lista->header()->setStretchLastSection(false);

    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
    };
    button(BOtworz, "BOtworz", QStringLiteral("&Otwórz"));
    button(BZapiszJako, "BZapiszJako", QStringLiteral("&Zapisz jako"));
    button(BDodaj, "BDodaj", QStringLiteral("&Dodaj"));
    button(BUsun, "BUsun", QStringLiteral("&Usuń"));
    button(BZamknij, "BZamknij", QStringLiteral("Zamknij"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BOtworz, BZapiszJako, BDodaj, BUsun})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BZamknij);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lista);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(BOtworz, &QPushButton::clicked, this, [this] { run(&TFEDokumenty::BOtworzClick); });
    connect(BZapiszJako, &QPushButton::clicked, this, [this] { run(&TFEDokumenty::BZapiszJakoClick); });
    connect(BDodaj, &QPushButton::clicked, this, [this] { run(&TFEDokumenty::BDodajClick); });
    connect(BUsun, &QPushButton::clicked, this, [this] { run(&TFEDokumenty::BUsunClick); });
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { run(&TFEDokumenty::BOtworzClick); });
    Odswiez();
}

// The private copies go with the window, whatever happened to them.
TFEDokumenty::~TFEDokumenty() = default;

QString TFEDokumenty::PrivateFolder() const { return m_private ? m_private->path() : QString(); }

void TFEDokumenty::run(void (TFEDokumenty::*handler)())
{
    try {
        (this->*handler)();
    } catch (const Exception& e) {
        if (DataM)
            DataM->ApplicationException(this, e);
        else
            MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
    }
}

void TFEDokumenty::Odswiez()
{
    int keep = 0;
    if (QTreeWidgetItem* item = Lista->currentItem())
        keep = item->data(ColNazwa, kDocumentRole).toInt();
    Lista->clear();
    const QList<TEDokumentWiersz> rows = companyView() ? TEDokumentyStore::OfCompany(EDokumentyContext().Firma)
                                                       : TEDokumentyStore::OfRecord(EDokumentyContext().Tabela, m_recordId);
    QTreeWidgetItem* current = nullptr;
    for (const TEDokumentWiersz& row : rows) {
        QStringList cells{row.Nazwa, QString::number(row.Rodzaj), row.Dodano.left(16), sizeText(row.Rozmiar)};
        if (companyView())
            cells << recordText(row);
        auto* item = new QTreeWidgetItem(Lista, cells);
        item->setTextAlignment(ColRozmiar, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(ColNazwa, kDocumentRole, row.Id);
        item->setData(ColNazwa, kAttachmentRole, row.IdPowiazania);
        if (!current || row.Id == keep)
            current = item;
    }
    Lista->setCurrentItem(current);
    for (int c = 1; c < Lista->columnCount(); ++c)
        Lista->resizeColumnToContents(c);
    updateButtons();
}

void TFEDokumenty::updateButtons()
{
    const bool any = Lista->currentItem() != nullptr;
    for (QPushButton* b : {BOtworz, BZapiszJako, BUsun})
        b->setEnabled(any);
}

std::optional<TFEDokumenty::Chosen> TFEDokumenty::chosen() const
{
    const QTreeWidgetItem* item = Lista->currentItem();
    if (!item)
        return std::nullopt;
    return Chosen{item->data(ColNazwa, kDocumentRole).toInt(), item->data(ColNazwa, kAttachmentRole).toInt(),
                  item->text(ColNazwa)};
}

void TFEDokumenty::BOtworzClick()
{
    const std::optional<Chosen> doc = chosen();
    if (!doc)
        return;
    const QByteArray bytes = TEDokumentyStore::Bytes(doc->document);
    if (!m_private) {
        // QTemporaryDir makes its folder readable by the user alone (0700).
        auto folder = std::make_unique<QTemporaryDir>(QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                                      QStringLiteral("/dormo-edokumenty-XXXXXX"));
        if (!folder->isValid())
            throw Exception(QStringLiteral("Nie udało się utworzyć folderu tymczasowego: ") + folder->errorString());
        m_private = std::move(folder);
    }
    // Each document in a folder of its own, so two documents of one name keep their contents.
    const QString folder = m_private->filePath(QString::number(doc->document));
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Nie udało się utworzyć folderu tymczasowego: ") + folder);
    const QString path = folder + u'/' + safeFileName(doc->name);
    writeFile(path, bytes);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        // Opened by the desktop's association with its kind; a program or script is refused.
        OpenLinkedDocument(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void TFEDokumenty::BZapiszJakoClick()
{
    const std::optional<Chosen> doc = chosen();
    if (!doc)
        return;
    const QString path = UiService::Current().SaveFileName(QStringLiteral("Zapisz dokument jako"), safeFileName(doc->name),
                                                           QStringLiteral("Wszystkie pliki (*)"));
    if (path.isEmpty())
        return;
    writeFile(path, TEDokumentyStore::Bytes(doc->document));
}

void TFEDokumenty::BDodajClick()
{
    const QString path = UiService::Current().OpenFileName(QStringLiteral("Dodaj dokument"), QString(),
                                                           QStringLiteral("Wszystkie pliki (*)"));
    if (path.isEmpty())
        return;
    int documentId = -1;
    if (companyView())
        documentId = EDokumentyImportCompanyFile(path, m_kind);
    else
        EDokumentyImportFile(m_objectType, m_recordId, path, documentId, m_kind);
    Odswiez();
    for (int row = 0; row < Lista->topLevelItemCount(); ++row)
        if (Lista->topLevelItem(row)->data(ColNazwa, kDocumentRole).toInt() == documentId)
            Lista->setCurrentItem(Lista->topLevelItem(row));
}

void TFEDokumenty::BUsunClick()
{
    const std::optional<Chosen> doc = chosen();
    if (!doc)
        return;
    if (!MsgBoxYesNo(QStringLiteral("Czy usunąć dokument „") + doc->name + QStringLiteral("”?")))
        return;
    TEDokumentyStore::Remove(doc->document, doc->attachment);
    Odswiez();
}

#include "moc_EDokumenty.cpp"
