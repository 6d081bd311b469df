#pragma once

#include <memory>

class AppScope;
class QAbstractItemModel;
class SearchedList;
class UnitConversionRepository;
class UnitLists;
class UnitRepository;
class WatchedListModel;

// The units feature's objects in the container, each made at first use.
class UnitsModule
{
public:
    explicit UnitsModule(AppScope &scope);
    ~UnitsModule();

    UnitRepository &repository();
    UnitConversionRepository &conversionRepository();
    // The active units by name with the shared search text (the units screen and the
    // product form's unit choice).
    SearchedList &list();
    // Every conversion by from-unit.
    QAbstractItemModel *conversions();
    // Both lists with the unit names the unit screen shows.
    UnitLists &lists();

private:
    AppScope &m_scope;
    std::unique_ptr<UnitRepository> m_repository;
    std::unique_ptr<UnitConversionRepository> m_conversionRepository;
    std::unique_ptr<SearchedList> m_list;
    std::unique_ptr<WatchedListModel> m_conversions;
    std::unique_ptr<UnitLists> m_lists;
};
