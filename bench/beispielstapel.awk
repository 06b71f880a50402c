# The fixed generated batch of varied examples that the benchmarks and the web page's exactness
# test compute: every class, child allowances, church tax, cuts of hours, a one-time payment
# now and then.
#   awk -v n=LINES -f bench/beispielstapel.awk >stapel.tsv
BEGIN {
    print "name\tbrutto\tstundenreduktion\tsteuerklasse\tkinderfreibetrag\tkirchensteuer\teinmalzahlung"
    for (i = 0; i < n; i++) {
        printf "MA%d\t%d,%d\t%d\t%d\t%s\t%s\t%s\n", i, 800 + (i * 37) % 5200, i % 100, i % 36,
            1 + i % 6, (i % 3 == 0 ? "1,5" : "0"), (i % 2 == 0 ? "9" : "0"),
            (i % 10 == 0 ? "1500" : "0")
    }
}
