#pragma once

#include "platform/data/DataField.h"
#include "platform/data/DataFieldDef.h"
#include "platform/data/DataSetWriter.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class JetDatabase;

// An in-memory record set with a current record, in the manner of a desktop
// client-side data set. Two modes:
// - query mode: Open runs a Jet-dialect statement (SetCommandText) on the
//   connection and reads all rows; when a table and its key are given
//   (SetTable), a posted record is written back as INSERT or UPDATE of that
//   table and a deleted one as DELETE by key. Only fields whose names are
//   columns of the table are written (computed and joined fields never are;
//   alias a joined column whose name clashes with one of the table). A new
//   row's key is read back as the table's maximum key; after each write the
//   stored columns of the row are read back, so the record shows what the
//   table holds (defaults, MONEY to 4 decimals, dates). Computed and joined
//   fields keep what they held until Refresh reads the query again.
// - in-memory mode: no statement; fields are declared with AddField and Open
//   starts with no rows. Nothing is written anywhere. A query without a table
//   behaves the same after it is read.
//
// States: Inactive (closed), Browse, Edit (the current record is being
// changed; its values before Edit are kept for Cancel) and Insert (a new
// record appended at the end). Fields can be changed only in Edit or Insert;
// anything else raises TcError. Moving to another record (First, Next,
// Locate, ...), Append and Refresh first post a pending change when a field
// was set and cancel it otherwise (CheckBrowseMode); Close drops it.
//
// Post runs the before-post hook (which may change fields of the current
// record), writes the record back and goes to Browse. An exception from the
// hook or from the write aborts the Post: the record stays in its edit state
// with its current values (the hook's changes included), nothing is written,
// and the exception reaches the caller. Each write is a transaction of its
// own on the connection, with the literal forms of TcSqlLiteral; engine
// errors (JetError) pass unchanged.
//
// Signals follow the order an item model adapter needs: the "about to"
// signal comes before the rows change, the other one after. Field changes
// emit RowChanged for the row; those the before-post hook makes are sent as
// one, once the record is stored or the store failed. Between DisableControls and the matching
// EnableControls no row signals are sent: the first change emits
// AboutToReset before it happens, EnableControls then emits Reset and
// CurrentRowChanged.
//
// Not thread-safe; the connection (when one is set) must outlive the set.
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    // Hooks receive the data set; the current record is the one concerned.
    using Hook = std::function<void(DataSet&)>;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // --- source --------------------------------------------------------
    // nullptr (the default): the default connection, looked up at every use.
    void SetConnection(JetDatabase* db);
    // Where data sets without a connection of their own find one: the storage
    // layer names its shared data connection here (a layer above may not be
    // called from this one).
    using ConnectionSource = std::function<JetDatabase*()>;
    static void SetDefaultConnection(ConnectionSource source);
    void SetCommandText(const QString& jetSql);
    const QString& CommandText() const { return m_commandText; }
    // The table (without brackets) that posted records are written to and its
    // key column; an empty table means no write-back. The key must be one of
    // the fields when the set opens.
    void SetTable(const QString& table, const QString& keyField);
    const QString& TableName() const { return m_writer.Table(); }
    const QString& KeyField() const { return m_writer.KeyField(); }

    // In-memory fields, declared before Open when there is no statement.
    void AddField(const QString& name, JetType type);
    void ClearFields();

    // Keeps the rows ordered by one field (nulls first, text without case as
    // the engine compares it), applied on opening and to every posted record,
    // which moves to its place (signalled as a removal and an insertion; the
    // record stays current). An empty name keeps the order of the query.
    void SetSortField(const QString& field, bool ascending = true);

    // Runs the statement (or starts the declared in-memory fields with no
    // rows); the first record is current. Opening an open set reopens it.
    void Open();
    // Drops the rows (and a pending change); the fields are kept for reading
    // names until the next Open.
    void Close();
    // Posts a pending change, runs the statement again and returns to the
    // record with the same key (or the same number, when there is no key).
    // In-memory mode keeps the rows.
    void Refresh();
    // Removes every row from memory only (in-memory tables of dialogs).
    void EmptyDataSet();
    bool Active() const { return m_state != State::Inactive; }
    State GetState() const { return m_state; }
    // True in Edit or Insert once a field was set.
    bool Modified() const { return m_modified; }

    // --- fields ----------------------------------------------------------
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const DataFieldDef& FieldDef(int index) const;
    // Case-insensitive; -1 when absent.
    int FieldIndex(const QString& name) const;
    // Raise TcError "Field '<name>' not found" / for an index out of range.
    DataField FieldByName(const QString& name);
    DataField Field(int index);

    // Values of any row, for item model adapters (row and field 0-based).
    QVariant Value(int row, int field) const;

    // --- navigation --------------------------------------------------------
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    // First sets Bof, Last sets Eof; Next on the last record sets Eof, Prior
    // on the first sets Bof; both are set on an empty set. Loop with
    //     ds.First(); while (!ds.Eof()) { ...; ds.Next(); }
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    void First();
    void Last();
    void Next();
    void Prior();
    // 1-based number of the current record; 0 when there is none.
    int RecNo() const { return m_current + 1; }
    void SetRecNo(int recNo);
    // 0-based current row; -1 when there is none.
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row);
    // Makes the first record whose field equals the value current. Text
    // compares as the engine does (without case, Cyrillic too), numbers by
    // value, a null matches a null. Returns false and stays put when no
    // record matches.
    bool Locate(const QString& field, const QVariant& value);

    // --- editing -----------------------------------------------------------
    // Appends an empty record at the end, makes it current, enters Insert and
    // runs the new-record hook (defaults).
    void Append();
    // Enters Edit on the current record; nothing in Edit or Insert. Raises
    // TcError on an empty set.
    void Edit();
    // Runs the before-post hook, writes the record back (Insert or Edit, even
    // when no field was set), goes to Browse, re-places the record when the
    // set is sorted and runs the after-post hook. Nothing in Browse; raises
    // TcError when called from the before-post hook.
    void Post();
    // Edit: the record gets back its values; Insert: the record is removed.
    // Nothing in Browse.
    void Cancel();
    // Deletes the current record (DELETE by key when writing back). In Insert
    // it cancels the new record. Raises TcError on an empty set.
    void Delete();
    // In Edit or Insert: Post when a field was set since, else Cancel (an
    // untouched new record disappears). Nothing in Browse.
    void CheckBrowseMode();

    void SetBeforePost(Hook hook) { m_beforePost = std::move(hook); }
    void SetAfterPost(Hook hook) { m_afterPost = std::move(hook); }
    void SetOnNewRecord(Hook hook) { m_onNewRecord = std::move(hook); }

    // Nested; see the class comment.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

Q_SIGNALS:
    void AboutToReset();
    void Reset();
    void RowAboutToBeInserted(int row);
    void RowInserted(int row);
    void RowAboutToBeRemoved(int row);
    void RowRemoved(int row);
    void RowChanged(int row);
    // -1 when there is no current record.
    void CurrentRowChanged(int row);
    void StateChanged(DataSet::State state);

private:
    friend class DataField;

    using Row = QVector<QVariant>;

    // Field access for DataField.
    const QVariant& CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& value);

    void CheckActive() const;
    void CheckCurrent() const;
    void CheckField(int field) const;
    JetDatabase& Connection() const;

    void ReadQuery();
    void SortRows();
    void WriteBack();
    void PlaceSorted();
    void SetState(State state);
    void MoveTo(int row);
    void InsertRow(int row, const Row& values);
    void RemoveRow(int row);
    void Reload(const QVariant& key, int recNo);

    void BeginChange();
    void NotifyRowChanged(int row);
    void NotifyCurrentChanged();
    void BeginReset();
    void EndReset();

    static ConnectionSource& DefaultSource();

    JetDatabase* m_db = nullptr;
    QString m_commandText;
    DataSetWriter m_writer;
    QString m_sortField;
    bool m_sortAscending = true;

    QVector<DataFieldDef> m_fields;
    QVector<DataFieldDef> m_declared;
    QVector<Row> m_rows;
    Row m_saved; // values of the record before Edit
    int m_keyIndex = -1;
    int m_sortIndex = -1;

    State m_state = State::Inactive;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    bool m_posting = false;
    bool m_changedWhilePosting = false;

    Hook m_beforePost;
    Hook m_afterPost;
    Hook m_onNewRecord;

    int m_disabled = 0;
    bool m_resetPending = false;
    int m_currentAtDisable = -1;
};
