// tree.cpp - the free tree: a Cartesian tree of free blocks, ordered by
// address in-order and by size from the root down.
//
// Every operation walks one path from the root, so its cost is the depth
// of the tree. Links are (size, node) pairs; the size of a node is kept in
// the link that names it.
#include "heap/heap.h"

namespace xrun::heap {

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
    at = (const void *)addr < (const void *)at->node ? &at->node->left : &at->node->right;
  }
  return nullptr;
}

// Joins two subtrees, all of whose addresses in `lo` lie below those in
// `hi`, into *at: the larger root goes up at every step (the lower one on
// equal sizes).
static void merge_into(Link *at, Link lo, Link hi) {
  for (;;) {
    if (!lo.size) {
      *at = hi;
      return;
    }
    if (!hi.size) {
      *at = lo;
      return;
    }
    if (lo.size >= hi.size) {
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
  merge_into(at, n->left, n->right);
}

void tree_replace_smaller(Link *at, FreeNode *rest, uint32_t rest_size) {
  Link lo = at->node->left;
  Link hi = at->node->right;
  // Sink `rest`: while a child is larger, the larger child (the left one on
  // equal sizes) rotates up into its place.
  for (;;) {
    uint32_t larger = lo.size >= hi.size ? lo.size : hi.size;
    if (rest_size >= larger) {
      rest->left = lo;
      rest->right = hi;
      *at = Link{rest_size, rest};
      return;
    }
    if (lo.size >= hi.size) {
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

void tree_insert(Link *root, FreeNode *node, uint32_t size) {
  // Walk down by address while the nodes are larger than the new one; it
  // takes the place of the first node that is not.
  Link *at = root;
  while (at->size > size)
    at = node < at->node ? &at->node->left : &at->node->right;
  // Split the subtree found there by the new node's address.
  Link t = *at;
  Link *lo = &node->left;
  Link *hi = &node->right;
  while (t.size) {
    if (t.node < node) {
      *lo = t;
      lo = &t.node->right;
      t = *lo;
    } else {
      *hi = t;
      hi = &t.node->left;
      t = *hi;
    }
  }
  *lo = Link{0, nullptr};
  *hi = Link{0, nullptr};
  *at = Link{size, node};
}

void tree_neighbours(const Link *root, const void *addr, Link *below, Link *above) {
  *below = Link{0, nullptr};
  *above = Link{0, nullptr};
  Link t = *root;
  while (t.size) {
    if ((const void *)t.node <= addr) {
      *below = t;
      t = t.node->right;
    } else {
      *above = t;
      t = t.node->left;
    }
  }
}

}  // namespace xrun::heap
