/*
 * Declares one row class for edges and one for nodes of the path network. An edge points to its
 * two nodes by id, and a node lists its children by id, so neither holds the other directly.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// The path network of the nest: edges (scene paths between two nodes) and nodes.
namespace Moru::Rows {

#define MORU_DR_MOVE_PATH_(C, G)                                                                             \
    C(Moru::StringList, Names)                                                                               \
    C(int, EnterNodeID)                                                                                      \
    C(int, ExitNodeID)

// ChildNodesID gives ids, not edges; the edge between two nodes is a separate row, found through
// its EnterNodeID and ExitNodeID.
#define MORU_DR_NODE_PATH_(C, G)                                                                             \
    C(Moru::PathNodeType, NodeType)                                                                          \
    C(Moru::IntList, ChildNodesID)

#define MORU_PATH_ROWS(X)                                                                                    \
    X(DRMovePath, MORU_DR_MOVE_PATH_)                                                                        \
    X(DRNodePath, MORU_DR_NODE_PATH_)

MORU_PATH_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows
