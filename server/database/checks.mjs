/** The environment's variable by which the test backends' processes check transactions and secret lookups, set to 1. */
export const CHECK_TRANSACTIONS = 'MIRTHVANE_CHECK_TRANSACTIONS';
