#pragma once
// The search base KP_HISTORIA_2: one row per described document of the nine kinds, written by
// the history procedure in the saving transaction and rebuilt per kind from a start date
// ("KP_MetrykaObiektow"). Every statement is set-based: one statement per save, one per kind.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class TADOConnection;

namespace dormo::database {

// The kinds described, in the order the update rebuilds them.
const QList<int>& MetricKinds();

// The metric as the search matches it: lower case, Polish letters without their diacritics
// (SQL function KP_MetrykaNorm does the same inside statements).
QString NormalizeMetric(const QString& text);

// An amount as the search base writes it into text: "." and two decimals (KP_KwotaTekst).
QString AmountText(double amount);

// True when a save recorded in the history under this type describes a document of the base.
bool DescribesDocument(int historyType);

// Writes the document's row anew (inserts it or replaces the one there), in the caller's
// transaction; nothing when the document is not found. historyType is the type the save path
// records in the history (a VAT register entry's 102 stands for its entry); saver the id of the
// user who saves it.
void WriteDocumentMetric(TADOConnection& connection, int historyType, qint64 documentId,
                         const QVariant& saver);

// The rebuild of one kind from a start date: the rows of the documents dated from then on are
// removed, then created again from the documents. Rows of earlier documents and of documents
// deleted meanwhile stay. Each returns the number of rows it touched.
int DeleteKindMetrics(TADOConnection& connection, int type, const QDate& start);
int CreateKindMetrics(TADOConnection& connection, int type, const QDate& start);
// The statement CreateKindMetrics runs, with its values: the start date (:od, ISO text), the
// time of the change (:teraz) and, for the two kinds of entries, the kind (:typ).
QString KindInsertSql(int type);

// The indexes the rebuild drops before its work and makes again after it: the substring index
// and the B-tree indexes the saves' upsert does not need.
void DropSearchIndexes(TADOConnection& connection);
void CreateSearchIndexes(TADOConnection& connection);
// Brings the metric's substring index up to the rows saved since it last took them (see
// platform/db/TrigramIndex.h): called before a search reads it.
void CatchUpSearchIndex(TADOConnection& connection);

void RegisterSearchBaseProcedures();

} // namespace dormo::database
