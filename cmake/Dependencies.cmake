# Every library comes from a Debian package; scripts/setup lists them.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport WebEngineWidgets WebChannel Pdf PdfWidgets Test)
find_package(GTest REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Cups REQUIRED)
find_library(MINIZIP minizip REQUIRED)
find_library(SQLITECPP SQLiteCpp REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(Mdb REQUIRED IMPORTED_TARGET libmdb)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(XlsxWriter REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(Gsf REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(OdbcInst REQUIRED IMPORTED_TARGET odbcinst)
pkg_check_modules(Qpdf REQUIRED IMPORTED_TARGET libqpdf)
