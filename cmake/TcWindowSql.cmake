# The database access headers the windows may not include: a window reads
# through core read functions or a DataSet the core opens, and changes data
# only through the operations of the ops layer, each in one transaction.
# A header is named by its path, or by a folder ending in "/".
set(TUNDRAVIS_SQL_HEADERS
  storage/TcDbHelper.h
  storage/TcStorage.h
  storage/TcQuery.h
  storage/TcDatabase.h
  storage/TcDataTransaction.h
  platform/jet/)

# Window sources that still read or write the database themselves, relative
# to src/. Each moves its statements into core operations and leaves this
# list; the list ends empty.
set(TUNDRAVIS_SQL_EXEMPT
)
