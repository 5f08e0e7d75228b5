#pragma once
// The query object: built from a statement, it opens its rows at once and is read field by
// field while the caller walks the rows. A failing statement does not interrupt the user: it
// is written to the event log and the query reads as empty.

#include <memory>

#include <QString>
#include <QStringList>

class TADOCommand;
class TADOConnection;
class TADODataSet;
class TField;

class Tex
{
public:
    // On the connection of the data module's command EC; timeout -1 leaves it as it is.
    explicit Tex(const QString& sql, int timeout = -1);
    Tex(TADOConnection* connection, const QString& sql, int timeout = -1);
    // Runs a prepared command and reads what it returns.
    explicit Tex(TADOCommand* command);
    // Runs the statement directly on the command's connection.
    Tex(TADOCommand* command, const QString& sql);
    // Reads the given dataset (running the command into it when one is given).
    Tex(TADODataSet* dataSet, TADOCommand* command, bool ownsDataSet);
    ~Tex();
    Tex(const Tex&) = delete;
    Tex& operator=(const Tex&) = delete;

    TField* Field(int index) const;
    TField* operator[](int index) const { return Field(index); }
    TField* FieldByName(const QString& name) const;
    bool Eof() const;
    void Next();
    // Column 0 of this and every following row; null when the query is at its end already.
    std::unique_ptr<QStringList> FirstColumnList();

    TADODataSet* DataSet() const { return m_dataSet; }

private:
    void chooseDataSet();
    template <typename Action> void guarded(Action&& action);

    bool m_ownsDataSet = false;
    int m_savedTimeout = -1;
    TADODataSet* m_dataSet = nullptr;
};
