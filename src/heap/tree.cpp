// tree.cpp - the free tree: a Cartesian tree of free blocks, ordered by
// address in-order and by size from the root down.
//
// Every operation walks one path from the root, so its cost is the depth
// of the tree. Links are (size, node) pairs; the size of a node is kept in
// the link that names it. The walks choose between a node's two links by
// index rather than by branch: the choice depends on addresses and cannot
// be predicted.
#include "heap/heap.h"

namespace xrun::heap {
namespace {

// The left (0) or right (1) link of a node.
inline Link *child(FreeNode *n, bool right) { return &n->left + right; }

}  // namespace

Link *tree_find_fit(Link *root, uint32_t c) {
  if (root->size < c) return nullptr;
  // Every node of a subtree is at most the size of its root, so the lowest
  // fit is the first node on the way left whose left child is too small.
  Link *at = root;
  while (at->node->left.size >= c) at = &at->node->left;
  return at;
}

Link *tree_find(Link *root, const void *addr) {
  Link *at = root;
  while (at->size) {
    if (at->node == addr) return at;
    at = child(at->node, (const void *)at->node < addr);
  }
  return nullptr;
}

// Fills *at with the subtrees lo and hi, all of whose addresses in lo lie
// below those in hi, and, when `node` is given, with that node, which lies
// between them: while a subtree root is larger than the node (or, without a
// node, while both subtrees are there), the larger root (the lower one on
// equal sizes) goes up.
static void join_into(Link *at, Link lo, Link hi, FreeNode *node, uint32_t size) {
  for (;;) {
    bool lo_up = lo.size >= hi.size;
    if (node ? size >= (lo_up ? lo.size : hi.size) : (!lo.size || !hi.size)) {
      if (node) {
        node->left = lo;
        node->right = hi;
        *at = Link{size, node};
      } else {
        *at = lo.size ? lo : hi;
      }
      return;
    }
    if (lo_up) {
      *at = lo;
      at = &lo.node->right;
      lo = *at;
    } else {
      *at = hi;
      at = &hi.node->left;
      hi = *at;
    }
  }
}

void tree_remove(Link *at) {
  FreeNode *n = at->node;
  join_into(at, n->left, n->right, nullptr, 0);
}

void tree_replace_smaller(Link *at, FreeNode *rest, uint32_t rest_size) {
  FreeNode *n = at->node;
  join_into(at, n->left, n->right, rest, rest_size);
}

void tree_insert_joined(Link *root, const TreePath *path, FreeNode *node, uint32_t size,
                        FreeNode *gone_lo, FreeNode *gone_hi) {
  // Walk down by address while the nodes are larger than the new one; it
  // takes the place of the first node that is not. The neighbours' search
  // went this way already (the new node starts at its address or at the
  // lower neighbour, which lies on its path), so its record is used when
  // it is complete; sizes only fall along a path.
  Link *at = root;
  if (path && path->complete) {
    uint32_t i = 0;
    while (path->link[i]->size > size) ++i;
    at = path->link[i];
  } else {
    while (at->size > size) at = child(at->node, at->node < node);
  }
  // Split the subtree found there by the new node's address: lower nodes
  // go to its left, higher ones to its right. The nodes it absorbs drop
  // out: the lower neighbour (at the new node's own address) leaves its
  // left subtree on the low side and its right one, which holds nothing
  // below the upper neighbour, is followed on; the upper neighbour leaves
  // its right subtree on the high side and its left one is followed on.
  // The new node's own links are filled last: when it starts where the
  // lower neighbour did, they are that neighbour's links until then.
  Link sink, lo_root, hi_root;
  Link *hole[2] = {&lo_root, &hi_root};
  Link t = *at;
  while (t.size) {
    FreeNode *n = t.node;
    if (n == gone_lo) {
      *hole[0] = n->left;
      hole[0] = &sink;
      t = n->right;
    } else if (n == gone_hi) {
      *hole[1] = n->right;
      hole[1] = &sink;
      t = n->left;
    } else {
      bool high = n > node;
      *hole[high] = t;
      hole[high] = child(n, !high);
      t = *hole[high];
    }
  }
  *hole[0] = Link{0, nullptr};
  *hole[1] = Link{0, nullptr};
  node->left = lo_root;
  node->right = hi_root;
  *at = Link{size, node};
}

void tree_neighbours(Link *root, const void *addr, Link *below, Link *above, TreePath *path) {
  const Link *lo = nullptr, *hi = nullptr;  // the links that name the neighbours
  Link **rec = path->link;
  Link *at = root;
  for (;;) {
    if (rec < path->link + TreePath::kMax) *rec++ = at;
    if (!at->size) break;
    FreeNode *n = at->node;
    bool right = (const void *)n <= addr;
    lo = right ? at : lo;
    hi = right ? hi : at;
    at = child(n, right);
  }
  path->complete = rec[-1] == at;
  *below = lo ? *lo : Link{0, nullptr};
  *above = hi ? *hi : Link{0, nullptr};
}

}  // namespace xrun::heap
