# commutesim: the desktop program's --batch against the web's batch runner,
# and the scenes of the core (charts and log of seeded runs) on both builds.
# Sourced by tests/toolkit/web/compare_with_native.sh, which defines same_output.

# Every level over several seeds, the smallest and the largest among them.
for seed in 0 7 999999999999999; do
  for level in 0.1 0.2 0.3 0.4; do
    same_output "commutesim seed $seed level $level" commutesim commutesim-batch \
      --batch --seed "$seed" --level "$level" --runs 4
  done
done
same_output "commutesim default level" commutesim commutesim-batch --batch --seed 11 --runs 3
same_output "commutesim level written 0.20" commutesim commutesim-batch \
  --batch --seed 11 --level 0.20 --runs 2
# The desktop's two threads and the web's one give the same rows.
same_output "commutesim two jobs" commutesim commutesim-batch \
  --batch --seed 5 --level 0.3 --runs 8 --jobs 2
same_output "commutesim trace level 0.1" commutesim commutesim-batch \
  --batch --seed 3 --level 0.1 --runs 2 --trace
same_output "commutesim trace level 0.4" commutesim commutesim-batch \
  --batch --seed 3 --level 0.4 --runs 2 --trace
same_output "commutesim summary level 0.2" commutesim commutesim-batch \
  --batch --seed 42 --runs 60 --summary
same_output "commutesim summary level 0.4" commutesim commutesim-batch \
  --batch --seed 42 --level 0.4 --runs 60 --summary

# What the command line refuses, with the same message and status 2.
same_output "commutesim bad level" commutesim commutesim-batch --batch --level 0.5
same_output "commutesim trace with summary" commutesim commutesim-batch \
  --batch --trace --summary --seed 1
same_output "commutesim no runs" commutesim commutesim-batch --batch --runs 0
same_output "commutesim unknown option" commutesim commutesim-batch --batch --crowd 3
same_output "commutesim level without batch" commutesim commutesim-batch --level 0.3
same_output "commutesim help" commutesim commutesim-batch --help
same_output "commutesim version" commutesim commutesim-batch --version

for scene in passengers-0.1 preferences-0.1 log-0.1 passengers-0.2 preferences-0.2 log-0.2 \
  passengers-0.3 preferences-0.3 log-0.3 passengers-0.4 preferences-0.4 log-0.4 \
  passengers-extras preferences-extras; do
  same_output "commutesim scene $scene" commutesim_scenes commutesim_scenes "$scene"
done

# The runner alone has no window to open: without --batch it says so.
same_output "commutesim-batch without --batch" commutesim-batch commutesim-batch --seed 3
