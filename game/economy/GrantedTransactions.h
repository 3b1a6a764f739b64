#pragma once

#include <cstdint>

/// The ids of the store transactions whose content was granted, kept in the preferences
/// ("PREFS_GRANTED_TRANSACTIONS"), so that a payment the store delivers again (it was not
/// finished before the process died) is finished without a second grant. Main thread.
namespace GrantedTransactions {

/// How many ids are kept; a store redelivers only the few it was never told were finished.
constexpr int32_t kKept = 64;

bool contains(int64_t transactionId);
/// Adds the id, dropping the oldest beyond `kKept`; the next save of the preferences writes it.
void add(int64_t transactionId);

} // namespace GrantedTransactions
