#!/bin/bash
# Moodle VPL: the evaluation of a par_valeur hand-in by par_valeur_tests.
# Put this file, as vpl_evaluate.sh, and the Linux par_valeur_tests in the
# activity's execution files, and mark par_valeur_tests as a file to keep
# when running. VPL runs this script, then the vpl_execution it writes,
# whose output gives the comments and the grade (VPL_GRADEMIN to
# VPL_GRADEMAX), in the learner's language.
cat >vpl_execution <<'SCRIPT'
#!/bin/bash
if [ -f vpl_environment.sh ]; then . ./vpl_environment.sh; fi
# VPL_SUBFILES names the learner's files one a line (a name may hold
# spaces); a line that names no file is taken as names split by spaces.
# Headers are not given: the compiler finds them beside the sources.
programs=()
while IFS= read -r line; do
  if [ -f "$line" ]; then names=("$line"); else read -ra names <<<"$line"; fi
  for file in "${names[@]}"; do
    case "$file" in
    *.c | *.cc | *.cpp | *.cxx) programs+=("--program=$file") ;;
    esac
  done
done <<<"${VPL_SUBFILES:-}"
# No source: the folder, which the checker tells as nothing handed in.
if [ ${#programs[@]} -eq 0 ]; then programs=(--program=.); fi
case "${VPL_LANG:-$LANG}" in
fr*) language=--lang=fr ;;
*) language=--lang=en ;;
esac
chmod +x ./par_valeur_tests
./par_valeur_tests --vpl "$language" "${programs[@]}"
exit 0
SCRIPT
chmod +x vpl_execution
