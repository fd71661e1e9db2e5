#!/usr/bin/env bash
# Runs vpl_evaluate.sh as Moodle's VPL runs it: in a folder that holds the
# learner's main.cpp, the activity's execution files (the script and
# par_valeur_tests) and vpl_environment.sh, with VPL's variables set; then
# the vpl_execution that it wrote, whose output VPL reads.
#
#   vpl-run.sh CHECKER SCRIPT SOURCE FOLDER LANGUAGE [GRADEMIN GRADEMAX]
#
# SOURCE: the learner's main.cpp, or a hand-in's folder, whose files VPL
# names one a line; an empty folder is nothing handed in.
set -euo pipefail
checker=$1 script=$2 source=$3 folder=$4 language=$5
rm -rf "$folder"
mkdir -p "$folder"
if [[ -d $source ]]; then
  cp -R "$source/." "$folder/"
  VPL_SUBFILES=$(cd "$source" && find . -type f | sed 's|^\./||' | sort)
else
  cp "$source" "$folder/main.cpp"
  VPL_SUBFILES=main.cpp
fi
cp "$script" "$folder/vpl_evaluate.sh"
cp "$checker" "$folder/par_valeur_tests"
chmod -x "$folder/par_valeur_tests"  # VPL keeps the files, not their modes
export VPL_SUBFILES VPL_LANG=$language
if [[ $# -ge 7 ]]; then
  export VPL_GRADEMIN=$6 VPL_GRADEMAX=$7
else
  unset VPL_GRADEMIN VPL_GRADEMAX
fi
{
  printf 'export VPL_SUBFILES=%q\n' "$VPL_SUBFILES"
  echo "export VPL_LANG=$VPL_LANG"
  [[ -z ${VPL_GRADEMIN+set} ]] || echo "export VPL_GRADEMIN=$VPL_GRADEMIN VPL_GRADEMAX=$VPL_GRADEMAX"
} >"$folder/vpl_environment.sh"
cd "$folder"
bash vpl_evaluate.sh
[[ -x vpl_execution ]] || { echo "vpl-run.sh: vpl_evaluate.sh wrote no vpl_execution" >&2; exit 1; }
./vpl_execution
