/*
 * Lays out eight rows as column lists, which MORU_TASK_ROWS hands to MORU_DATA_ROW here and to
 * MORU_DATA_ROW_IMPL in TaskRows.cpp. C gives a column its type and name. G names a group of
 * numbered columns that share a prefix, so G(std::string, Award) goes with Award01, Award02 and
 * Award03. Four of the rows share one column list, so an edit to that list changes all four.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Task lists, task handlers and the milestone chests between tasks.
namespace Moru::Rows {

// The shape of TaskMain, TaskGrowth, TaskIntegral and TaskReward.
#define MORU_DR_TASK_SHAPE_(C, G)                                                                            \
    C(int, HandlerType)                                                                                      \
    C(int, ChildrenTaskTypeId)                                                                               \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, TaskTarget)                                                                               \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    C(int, Sequence)                                                                                         \
    C(int, WorldId)                                                                                          \
    G(std::string, Award)

// This list has no numbered columns, hence no G entry. CanJump and JumpData are independent
// columns; the layout does not tie a filled JumpData to a true CanJump.
#define MORU_DR_TASK_HANDLER_(C, G)                                                                          \
    C(std::string, HandlerName)                                                                              \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(bool, CanJump)                                                                                         \
    C(std::string, TaskIcon)                                                                                 \
    C(std::string, JumpData)

// NodeTaskType is typed as the enum Moru::TaskType, whereas the TaskType column of the table
// "Task" is a plain int, so comparing the two takes a cast if the enum is scoped. The goal is a
// number here, TargetCount, while the other award-bearing lists hold it as the string TaskTarget.
#define MORU_DR_TASK_NODE_(C, G)                                                                             \
    C(Moru::TaskType, NodeTaskType)                                                                          \
    C(int, WorldId)                                                                                          \
    C(int, NodeId)                                                                                           \
    C(int, TargetCount)                                                                                      \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    G(std::string, Award)

// Close to the shared task shape but not interchangeable with it: the first column is
// TaskHandlerId instead of HandlerType, and there is no Sequence or WorldId. Code written against
// those columns does not fit a daily row.
#define MORU_DR_TASK_DAILY_(C, G)                                                                            \
    C(int, TaskHandlerId)                                                                                    \
    C(int, ChildrenTaskTypeId)                                                                               \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, TaskTarget)                                                                               \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    G(std::string, Award)

// The table "Task"; not the merged task record Moru::DRTask.
#define MORU_DR_TASK_TABLE_(C, G)                                                                            \
    C(int, TaskType)                                                                                         \
    C(int, TaskTypeId)                                                                                       \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, TaskTarget)                                                                               \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    G(std::string, Award)

// The first four entries pass the same list under different names, so they come out as separate
// rows with equal columns. To give one of them a column of its own, give it a list of its own
// first, or the other three change too. DRTask is declared inside Moru::Rows and so does not clash
// with Moru::DRTask; within this namespace the plain name finds the row, and the merged record has
// to be written as Moru::DRTask.
#define MORU_TASK_ROWS(X)                                                                                    \
    X(DRTaskMain, MORU_DR_TASK_SHAPE_)                                                                       \
    X(DRTaskGrowth, MORU_DR_TASK_SHAPE_)                                                                     \
    X(DRTaskIntegral, MORU_DR_TASK_SHAPE_)                                                                   \
    X(DRTaskReward, MORU_DR_TASK_SHAPE_)                                                                     \
    X(DRTaskHandler, MORU_DR_TASK_HANDLER_)                                                                  \
    X(DRTaskNode, MORU_DR_TASK_NODE_)                                                                        \
    X(DRTaskDaily, MORU_DR_TASK_DAILY_)                                                                      \
    X(DRTask, MORU_DR_TASK_TABLE_)

// Turns the eight pairs into MORU_DATA_ROW uses. The column macros above are not tied to any
// namespace, since the preprocessor ignores scopes, which is why their names carry a long prefix.
MORU_TASK_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows
