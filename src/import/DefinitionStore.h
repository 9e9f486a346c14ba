#pragma once

#include "core/Dates.h"
#include "import/ImportDefinition.h"

namespace pekova {

class DataFile;

// Every change here is all or nothing, and errors throw Failure.

/// How a definition's texts are read: cut to the lengths of the record's fields, or as the file stores them, which a
/// copy into another file keeps.
enum class StoredTexts { Cut, Whole };
/// By their numbers.
std::vector<ImportDefinition> getImportDefinitionList(const DataFile& file, int appTypeNum,
                                                      StoredTexts texts = StoredTexts::Cut);
std::optional<ImportDefinition> loadImportDefinition(const DataFile& file, int appTypeNum, int fileNum);
/// One above every number that the source's definitions, lines and history carry.
int getNextFileNum(const DataFile& file, int appTypeNum);
/// A new definition, under the number that it carries. Both mark the kind of suppliers or customers as one of open
/// invoices. What has no value is stored as Null; but an update stores -1 for a filter without a comparison, and
/// leaves the layout of a bank's workbook as it is.
void insertImportDefinition(DataFile& file, const ImportDefinition& definition);
void updateImportDefinition(DataFile& file, const ImportDefinition& definition);
/// Stores its marks of regular and single use alone.
void updateDefinitionMarks(DataFile& file, const ImportDefinition& definition);
/// Adds it as it is under the next number, which it gives. A duplicate within the file marks its kind as saving
/// does; a copy from another file is taken as it stands.
enum class Copy { Duplicate, FromAnotherFile };
int copyImportDefinition(DataFile& file, ImportDefinition definition, Copy copy);
/// With its always-ignored rows. Its lines stay.
void deleteImportDefinition(DataFile& file, const ImportDefinition& definition);

/// The file's one layout of a bank's workbook, whose `fileName` is a whole path.
std::optional<ImportDefinition> loadMappingDefinition(const DataFile& file);
void saveMappingDefinition(DataFile& file, const ImportDefinition& mapping);

/// What a data file keeps for each source.
struct SourceSettings {
    QString folder;
    /// The numbers of the conversion jobs, with commas between them; all jobs when it is empty.
    QString trovixRunList;
    bool indTrovix = false;
    OptionalDate lastImportDate;

    static SourceSettings load(const DataFile& file, int appTypeNum);
    QString workbookPath(const QString& fileName) const;
};

/// Each makes the source's row when it has none; the other columns of a new row keep their defaults.
void setImportFolder(DataFile& file, int appTypeNum, const QString& folder);
void setTrovixRunList(DataFile& file, int appTypeNum, const QString& runList);
/// These change the source's row alone: a source that has none keeps none.
void setIndTrovix(DataFile& file, int appTypeNum, bool isOn);
void setLastImportDate(DataFile& file, int appTypeNum, QDate day);

} // namespace pekova
