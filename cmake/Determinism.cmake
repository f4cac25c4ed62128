# A multiply and an add fused into one rounding give other results than two
# roundings; a run must repeat to the bit on every machine and in the
# browser, so the compiler may never fuse them on its own.
add_compile_options(-ffp-contract=off)
